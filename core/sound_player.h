#pragma once

#include "core/replaceable.h"

#include <QString>
#include <memory>

namespace mervo {

// The seam for every sound of the module. The real player (installed with the widget presenter)
// plays wave files with Qt Multimedia and beeps through the application; tests install a
// recording one.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays an existing wave file. Never throws; a failure is silent.
    virtual void playFile(const QString &path) = 0;
    // The system's default beep.
    virtual void beep() = 0;
};

// The installed player (a silent one until the widget library installs the real one).
SoundPlayer &soundPlayer();
Replaceable<std::unique_ptr<SoundPlayer>> &soundPlayerSlot();
// Installs a player; returns the previous one. Passing nullptr restores the default.
std::unique_ptr<SoundPlayer> setSoundPlayer(std::unique_ptr<SoundPlayer> replacement);
// The default player made when none is installed.
void setDefaultSoundPlayerFactory(std::unique_ptr<SoundPlayer> (*factory)());

// Plays a sound file when it exists, otherwise beeps; never fails the caller.
void tocarArquivoSom(const QString &path);
// Where a sound file is on this machine. A Windows path ("c:\work\Erro.wav") lives under the
// folder of the setting Sons/PastaWindows (default ~/.local/share/mervo/sons) as its drive
// letter and path in lower case, so the installation's spellings of one file ("C:\Work\Erro.wav")
// reach the same file; other paths are used as they are.
QString caminhoLocalSom(const QString &path);
bool arquivoSomExiste(const QString &path);

// Sound files are settings (QSettings, group "Sons") whose defaults are the installation's
// Windows paths; a path that does not exist on this machine ends in the beep.
QString arquivoSomErroMensagem();       // TF_Mensagem: "C:\Work\Erro.wav"
QString arquivoSomErroMensagemPadrao(); // TF_MensagemPadrao: "c:\work\Erro.wav"
QString arquivoSomErroEstacao();        // the station's PlayerErro: "c:\work\Erro.wav"
QString arquivoSomOkEstacao();          // the station's PlayerOK: "c:\work\ok.wav"

} // namespace mervo

namespace mervo {

// A window's sound component (PlayerErro, PlayerOK): its file and its playback, which beeps
// when the file is missing and never fails.
struct MediaPlayer {
    QString FileName;
    void Play() const { tocarArquivoSom(FileName); }
};

} // namespace mervo
