#include "labels/printer_port.h"

#include "peripherals/serial_port_map.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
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

speed_t velocidade(int baud)
{
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    default: return B0;
    }
}

void enviarParaArquivo(const QString &caminho, const QByteArray &bytes, const QString &linhaSerial)
{
    // A device is opened only when it exists; any other path is a file, created when missing.
    const int criar = caminho.startsWith(QStringLiteral("/dev/")) ? 0 : O_CREAT;
    Descritor fd(::open(QFile::encodeName(caminho).constData(),
                        O_WRONLY | criar | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        throw FalhaPorta(FalhaPorta::Etapa::Abrir, erroDoSistema(errno));
    if (!linhaSerial.isEmpty() && !configurarLinhaSerial(fd.get(), linhaSerial))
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

// The error the system holds for the socket (0 when none); reading it clears it.
int erroDoSocket(int fd)
{
    int erro = 0;
    socklen_t tamanho = sizeof erro;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &tamanho) != 0)
        return errno;
    return erro;
}

// Reads and drops what the printer sends (status bytes); true once it has ended its side.
bool lerRespostas(int fd)
{
    for (;;) {
        char descarte[512];
        const ssize_t n = ::recv(fd, descarte, sizeof descarte, MSG_DONTWAIT);
        if (n > 0)
            continue;
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return false;
        throw FalhaPorta(FalhaPorta::Etapa::Escrever, erroDoSistema(errno));
    }
}

// Waits until the printer's side has acknowledged every byte and the end of the data: the
// socket's queue of unacknowledged bytes (SIOCOUTQ) is empty, and the connection has no error
// and was not reset. A printer that stops reading keeps bytes in the queue until the time
// limit passes; one that closes before taking everything resets the bytes still coming.
// Returns whether the printer has ended its side meanwhile.
bool esperarConfirmacao(int fd, const QDeadlineTimer &prazo)
{
    bool fimDaImpressora = false;
    for (;;) {
        if (const int erro = erroDoSocket(fd))
            throw FalhaPorta(FalhaPorta::Etapa::Escrever, erroDoSistema(erro));
        int pendentes = 0;
        if (::ioctl(fd, SIOCOUTQ, &pendentes) != 0)
            throw FalhaPorta(FalhaPorta::Etapa::Escrever, erroDoSistema(errno));
        if (pendentes == 0)
            return fimDaImpressora;
        if (prazo.hasExpired())
            throw FalhaPorta(FalhaPorta::Etapa::Escrever,
                             QStringLiteral("the printer did not take %1 bytes of the label").arg(pendentes));
        // No event tells that the queue emptied: look again shortly, or as soon as the printer
        // answers or the connection fails.
        pollfd p{fd, POLLIN, 0};
        const int espera = static_cast<int>(std::clamp<qint64>(prazo.remainingTime(), 0, 5));
        if (::poll(&p, 1, espera) > 0 && (p.revents & POLLIN) && !fimDaImpressora)
            fimDaImpressora = lerRespostas(fd);
    }
}

void enviarParaRede(const DestinoPorta &destino, const QByteArray &bytes)
{
    Descritor fd(conectar(destino));
    const QDeadlineTimer prazo(configuracaoMs("TempoEscritaMs", 10000));
    escreverTudo(fd.get(), bytes, prazo,
                 [](int f, const char *p, size_t n) { return ::send(f, p, n, MSG_NOSIGNAL); });
    // The end of the data goes after the label; the label counts as taken only when the printer
    // acknowledged every byte of it and the end, within the write time limit.
    ::shutdown(fd.get(), SHUT_WR);
    bool fimDaImpressora = esperarConfirmacao(fd.get(), prazo);
    // A printer that took the bytes into its buffer but drops the label closes with a reset:
    // its answer to the end of the data is awaited a little longer.
    const QDeadlineTimer espera(configuracaoMs("EsperaFechamentoMs", 500));
    while (!fimDaImpressora) {
        short recebidos = 0;
        if (!esperar(fd.get(), POLLIN, espera, &recebidos))
            break; // the printer keeps the connection open, with every byte acknowledged
        fimDaImpressora = lerRespostas(fd.get());
    }
    if (const int erro = erroDoSocket(fd.get()))
        throw FalhaPorta(FalhaPorta::Etapa::Escrever, erroDoSistema(erro));
    if (!fd.fechar())
        throw FalhaPorta(FalhaPorta::Etapa::Fechar, erroDoSistema(errno));
}

} // namespace

QString linhaSerialDaPorta(const QString &nomePorta)
{
    QSettings settings(QStringLiteral("mervo"), QStringLiteral("labels"));
    const QString linha = settings.value(QStringLiteral("Impressoras/") + nomePorta.trimmed().toUpper()).toString().trimmed();
    return linha.isEmpty() ? QStringLiteral("9600,n,8,1") : linha;
}

bool configurarLinhaSerial(int fd, const QString &linha)
{
    const QStringList partes = linha.split(u',');
    bool ok = partes.size() >= 4 && partes.size() <= 5;
    const speed_t baud = ok ? velocidade(partes.at(0).trimmed().toInt()) : B0;
    const QString paridade = ok ? partes.at(1).trimmed().toLower() : QString();
    const int dados = ok ? partes.at(2).trimmed().toInt() : 0;
    const QString parada = ok ? partes.at(3).trimmed() : QString();
    const QString fluxo = partes.size() == 5 ? partes.at(4).trimmed().toLower() : QString();
    static const QStringList paridades = {QStringLiteral("n"), QStringLiteral("e"), QStringLiteral("o"),
                                          QStringLiteral("m"), QStringLiteral("s")};
    ok = ok && baud != B0 && paridades.contains(paridade) && dados >= 5 && dados <= 8
         && (parada == QStringLiteral("1") || parada == QStringLiteral("2"))
         && (fluxo.isEmpty() || fluxo == QStringLiteral("x") || fluxo == QStringLiteral("p"));
    if (!ok) {
        errno = EINVAL;
        return false;
    }
    if (!::isatty(fd))
        return true; // a port mapped to a plain file or pipe has no line to set
    termios modo{};
    if (::tcgetattr(fd, &modo) != 0)
        return false;
    // Raw: no line-end translation, no echo, no signals; the bytes go out as the label holds them.
    ::cfmakeraw(&modo);
    ::cfsetispeed(&modo, baud);
    ::cfsetospeed(&modo, baud);
    modo.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    modo.c_cflag |= CLOCAL | CREAD;
    static const tcflag_t tamanhos[] = {CS5, CS6, CS7, CS8};
    modo.c_cflag |= tamanhos[dados - 5];
    if (paridade == QStringLiteral("e"))
        modo.c_cflag |= PARENB;
    else if (paridade == QStringLiteral("o"))
        modo.c_cflag |= PARENB | PARODD;
    else if (paridade == QStringLiteral("m"))
        modo.c_cflag |= PARENB | PARODD | CMSPAR;
    else if (paridade == QStringLiteral("s"))
        modo.c_cflag |= PARENB | CMSPAR;
    if (parada == QStringLiteral("2"))
        modo.c_cflag |= CSTOPB;
    modo.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (fluxo == QStringLiteral("x"))
        modo.c_iflag |= IXON | IXOFF;
    else if (fluxo == QStringLiteral("p"))
        modo.c_cflag |= CRTSCTS;
    return ::tcsetattr(fd, TCSANOW, &modo) == 0;
}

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
        destino.linhaSerial = linhaSerialDaPorta(nome);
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

int tempoConexaoImpressoraMs()
{
    return configuracaoMs("TempoConexaoMs", 5000);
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
    enviarParaArquivo(destino.caminho, bytes, destino.linhaSerial);
}

} // namespace mervo
