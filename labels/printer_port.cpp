#include "labels/printer_port.h"

#include "peripherals/serial_port_map.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mervo {

namespace {

int configuracaoMs(const char *chave, int padrao)
{
    QSettings settings(QStringLiteral("mervo"), QStringLiteral("labels"));
    const int ms = settings.value(QStringLiteral("Impressoras/") + QLatin1String(chave), padrao).toInt();
    return ms > 0 ? ms : padrao;
}

QString erroDoSistema(int codigo)
{
    return QString::fromLocal8Bit(std::strerror(codigo));
}

// Waits until the descriptor is ready for `eventos` or the deadline passes; false on timeout.
bool esperar(int fd, short eventos, const QDeadlineTimer &prazo, short *recebidos = nullptr)
{
    for (;;) {
        pollfd p{fd, eventos, 0};
        const int restante = static_cast<int>(qMax<qint64>(0, prazo.remainingTime()));
        const int r = ::poll(&p, 1, restante);
        if (r < 0 && errno == EINTR)
            continue;
        if (recebidos)
            *recebidos = p.revents;
        return r > 0;
    }
}

// Writes every byte with `escrever` (write or send), waiting while the descriptor is full.
template <typename Escrever>
void escreverTudo(int fd, const QByteArray &bytes, const QDeadlineTimer &prazo, Escrever escrever)
{
    qsizetype enviados = 0;
    while (enviados < bytes.size()) {
        const ssize_t n = escrever(fd, bytes.constData() + enviados, static_cast<size_t>(bytes.size() - enviados));
        if (n > 0) {
            enviados += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!esperar(fd, POLLOUT, prazo))
                throw FalhaPorta(FalhaPorta::Etapa::Escrever, QStringLiteral("timeout"));
            continue;
        }
        throw FalhaPorta(FalhaPorta::Etapa::Escrever, erroDoSistema(errno));
    }
}

class Descritor {
public:
    explicit Descritor(int fd) : fd_(fd) {}
    ~Descritor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descritor(const Descritor &) = delete;
    Descritor &operator=(const Descritor &) = delete;
    int get() const { return fd_; }
    // Closes now; false when the system reports a failure (the data may not have left).
    bool fechar()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void enviarParaArquivo(const QString &caminho, const QByteArray &bytes)
{
    // A device is opened only when it exists; any other path is a file, created when missing.
    const int criar = caminho.startsWith(QStringLiteral("/dev/")) ? 0 : O_CREAT;
    Descritor fd(::open(QFile::encodeName(caminho).constData(),
                        O_WRONLY | criar | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        throw FalhaPorta(FalhaPorta::Etapa::Abrir, erroDoSistema(errno));
    const QDeadlineTimer prazo(configuracaoMs("TempoEscritaMs", 10000));
    escreverTudo(fd.get(), bytes, prazo, [](int f, const char *p, size_t n) { return ::write(f, p, n); });
    if (!fd.fechar())
        throw FalhaPorta(FalhaPorta::Etapa::Fechar, erroDoSistema(errno));
}

int conectar(const DestinoPorta &destino)
{
    addrinfo dicas{};
    dicas.ai_family = AF_UNSPEC;
    dicas.ai_socktype = SOCK_STREAM;
    addrinfo *enderecos = nullptr;
    const QByteArray host = destino.host.toUtf8();
    const QByteArray servico = QByteArray::number(destino.porta);
    if (const int r = ::getaddrinfo(host.constData(), servico.constData(), &dicas, &enderecos); r != 0)
        throw FalhaPorta(FalhaPorta::Etapa::Abrir, QString::fromLocal8Bit(::gai_strerror(r)));
    const QDeadlineTimer prazo(configuracaoMs("TempoConexaoMs", 5000));
    QString ultimoErro = QStringLiteral("no address");
    int conectado = -1;
    for (addrinfo *a = enderecos; a && conectado < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            ultimoErro = erroDoSistema(errno);
            continue;
        }
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        if (r < 0 && errno == EINPROGRESS) {
            if (esperar(fd, POLLOUT, prazo)) {
                int erro = 0;
                socklen_t tamanho = sizeof erro;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &tamanho);
                r = erro == 0 ? 0 : -1;
                errno = erro;
            } else {
                errno = ETIMEDOUT;
            }
        }
        if (r == 0) {
            conectado = fd;
        } else {
            ultimoErro = erroDoSistema(errno);
            ::close(fd);
        }
    }
    ::freeaddrinfo(enderecos);
    if (conectado < 0)
        throw FalhaPorta(FalhaPorta::Etapa::Abrir, ultimoErro);
    return conectado;
}

void enviarParaRede(const DestinoPorta &destino, const QByteArray &bytes)
{
    Descritor fd(conectar(destino));
    const QDeadlineTimer prazo(configuracaoMs("TempoEscritaMs", 10000));
    escreverTudo(fd.get(), bytes, prazo,
                 [](int f, const char *p, size_t n) { return ::send(f, p, n, MSG_NOSIGNAL); });
    // The label is in the system's hands; a printer that dropped the connection before taking
    // all of it answers the end of the data with a reset.
    ::shutdown(fd.get(), SHUT_WR);
    const QDeadlineTimer espera(configuracaoMs("EsperaFechamentoMs", 500));
    for (;;) {
        short recebidos = 0;
        if (!esperar(fd.get(), POLLIN, espera, &recebidos))
            break; // the printer keeps the connection open: nothing went wrong
        char descarte[512];
        const ssize_t n = ::recv(fd.get(), descarte, sizeof descarte, 0);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            throw FalhaPorta(FalhaPorta::Etapa::Escrever, erroDoSistema(errno));
    }
    if (!fd.fechar())
        throw FalhaPorta(FalhaPorta::Etapa::Fechar, erroDoSistema(errno));
}

} // namespace

DestinoPorta destinoDaPorta(const QString &nomePorta)
{
    const QString nome = nomePorta.trimmed();
    DestinoPorta destino;
    if (nome.startsWith(QStringLiteral("tcp://"), Qt::CaseInsensitive)) {
        const QUrl url(QStringLiteral("tcp://") + nome.mid(6));
        destino.tipo = DestinoPorta::Tipo::Rede;
        destino.host = url.host();
        destino.porta = static_cast<quint16>(url.port(9100));
        return destino;
    }
    static const QRegularExpression serial(QStringLiteral("^COM\\d+$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression paralela(QStringLiteral("^LPT(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    if (serial.match(nome).hasMatch()) {
        destino.caminho = serialDevicePath(nome);
        return destino;
    }
    QString lpt = nome;
    if (nome.compare(QStringLiteral("PRN"), Qt::CaseInsensitive) == 0)
        lpt = QStringLiteral("LPT1");
    if (const auto m = paralela.match(lpt); m.hasMatch()) {
        const int n = m.captured(1).toInt();
        QSettings settings(QStringLiteral("mervo"), QStringLiteral("labels"));
        destino.caminho = settings.value(QStringLiteral("Impressoras/LPT%1").arg(n),
                                         QStringLiteral("/dev/usb/lp%1").arg(qMax(0, n - 1)))
                              .toString();
        return destino;
    }
    destino.caminho = nome;
    return destino;
}

void enviarBytesParaPorta(const QString &nomePorta, const QByteArray &bytes)
{
    const DestinoPorta destino = destinoDaPorta(nomePorta);
    if (destino.tipo == DestinoPorta::Tipo::Rede) {
        if (destino.host.isEmpty())
            throw FalhaPorta(FalhaPorta::Etapa::Abrir, QStringLiteral("no host"));
        enviarParaRede(destino, bytes);
        return;
    }
    if (destino.caminho.isEmpty())
        throw FalhaPorta(FalhaPorta::Etapa::Abrir, QStringLiteral("no device for this port"));
    enviarParaArquivo(destino.caminho, bytes);
}

} // namespace mervo
