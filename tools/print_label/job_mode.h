#pragma once
// print-label --job: runs a whole label job through the label generator's worker thread.

class QCommandLineParser;

namespace mervo::printlabel {

// Adds the job options to the parser.
void adicionarOpcoesDeJob(QCommandLineParser &parser);
// Runs the job the options describe on the shared connection's database; returns the exit code.
int rodarJob(const QCommandLineParser &parser);

} // namespace mervo::printlabel
