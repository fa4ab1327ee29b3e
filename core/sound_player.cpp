/*
 * Keeps the process-wide sound player in a replaceable slot, filled on demand from the installed
 * default factory or else a silent player, and maps the installation's Windows sound paths onto a
 * local folder. Playback resolves the path, plays the file when it exists there and beeps
 * otherwise, swallowing any exception. The sound file names are QSettings values under the group
 * "Sons", with Windows paths as defaults.
 */
#include "core/sound_player.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace mervo {

namespace {
class SilentSoundPlayer final : public SoundPlayer {
public:
    void playFile(const QString &) override {}
    void beep() override {}
};

std::unique_ptr<SoundPlayer> (*defaultFactory)() = nullptr;


QString soundSetting(const char *key, const char *fallback)
{
    QSettings settings;
    // The key "ErroMensagem" reads "Sons/ErroMensagem"; the fallback applies only when that
    // setting is absent.
    return settings.value(QStringLiteral("Sons/%1").arg(QLatin1String(key)), QString::fromLatin1(fallback)).toString();
}
} // namespace

Replaceable<std::unique_ptr<SoundPlayer>> &soundPlayerSlot()
{
    static Replaceable<std::unique_ptr<SoundPlayer>> slot;
    return slot;
}

SoundPlayer &soundPlayer()
{
    auto &current = soundPlayerSlot().installed();
    // Filled again on the next call after setSoundPlayer(nullptr) empties the slot, which is how
    // nullptr restores the default; a factory set later takes effect only once the slot is empty.
    if (!current)
        current = defaultFactory ? defaultFactory() : std::make_unique<SilentSoundPlayer>();
    return *current;
}

std::unique_ptr<SoundPlayer> setSoundPlayer(std::unique_ptr<SoundPlayer> replacement)
{
    return soundPlayerSlot().replace(std::move(replacement));
}

void setDefaultSoundPlayerFactory(std::unique_ptr<SoundPlayer> (*factory)())
{
    defaultFactory = factory;
}

QString caminhoLocalSom(const QString &path)
{
    static const QRegularExpression windowsPath(QStringLiteral("^([A-Za-z]):[\\\\/](.*)$"));
    const QRegularExpressionMatch match = windowsPath.match(path);
    if (!match.hasMatch())
        return path;
    QSettings settings;
    const QString root = settings.value(QStringLiteral("Sons/PastaWindows"),
                                        QDir::homePath() + QStringLiteral("/.local/share/mervo/sons"))
                             .toString();
    // Example: "C:\Work\Erro.wav" matches with drive "C" and rest "Work\Erro.wav", giving
    // "<root>/c/work/erro.wav"; the lower-casing makes "c:\work\Erro.wav" reach the same file.
    QString relative = match.captured(2).toLower();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(root).filePath(match.captured(1).toLower() + QLatin1Char('/') + relative);
}

bool arquivoSomExiste(const QString &path)
{
    const QFileInfo file(caminhoLocalSom(path));
    // An empty path never counts as an existing file.
    return !path.isEmpty() && file.exists() && file.isFile();
}

void tocarArquivoSom(const QString &path)
{
    try {
        const QFileInfo file(caminhoLocalSom(path));
        if (!path.isEmpty() && file.exists() && file.isFile())
            soundPlayer().playFile(file.absoluteFilePath());
        else
            soundPlayer().beep();
    } catch (...) {
        // A sound never fails a message.
    }
}

QString arquivoSomErroMensagem() { return soundSetting("ErroMensagem", "C:\\Work\\Erro.wav"); }
QString arquivoSomErroMensagemPadrao() { return soundSetting("ErroMensagemPadrao", "c:\\work\\Erro.wav"); }
QString arquivoSomErroEstacao() { return soundSetting("ErroEstacao", "c:\\work\\Erro.wav"); }
QString arquivoSomOkEstacao() { return soundSetting("OkEstacao", "c:\\work\\ok.wav"); }

} // namespace mervo
