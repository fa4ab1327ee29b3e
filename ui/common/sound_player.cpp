/*
 * Keeps one process-wide SoundPlayer, built lazily from the registered factory or as a silent
 * player, and replaceable through setSoundPlayer. tocarArquivoSom plays a file through it or
 * beeps; the arquivoSom functions read sound paths from the settings.
 */
#include "ui/common/sound_player.h"

#include <QFileInfo>
#include <QSettings>

namespace mervo {

namespace {
class SilentSoundPlayer final : public SoundPlayer {
public:
    void playFile(const QString &) override {}
    void beep() override {}
};

std::unique_ptr<SoundPlayer> (*defaultFactory)() = nullptr;

std::unique_ptr<SoundPlayer> &installed()
{
    static std::unique_ptr<SoundPlayer> current;
    return current;
}

QString soundSetting(const char *key, const char *fallback)
{
    QSettings settings;
    return settings.value(QStringLiteral("Sons/%1").arg(QLatin1String(key)), QString::fromLatin1(fallback)).toString();
}
} // namespace

SoundPlayer &soundPlayer()
{
    auto &current = installed();
    // The factory is only consulted while no player is installed, so setting it later has no
    // effect until the player is cleared.
    if (!current)
        current = defaultFactory ? defaultFactory() : std::make_unique<SilentSoundPlayer>();
    return *current;
}

std::unique_ptr<SoundPlayer> setSoundPlayer(std::unique_ptr<SoundPlayer> replacement)
{
    // Passing nullptr empties the slot, so the default is rebuilt on next use.
    auto previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}

void setDefaultSoundPlayerFactory(std::unique_ptr<SoundPlayer> (*factory)())
{
    defaultFactory = factory;
}

void tocarArquivoSom(const QString &path)
{
    try {
        const QFileInfo file(path);
        // An empty path, a missing file or a directory all produce a beep instead.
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
