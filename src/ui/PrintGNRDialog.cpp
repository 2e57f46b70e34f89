#include "ui/PrintGNRDialog.h"

#include "platform/Processos.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTcpSocket>

#include <optional>

TErroImpressora::TErroImpressora(const QString& sTexto) : std::runtime_error(sTexto.toStdString()), m_texto(sTexto) {}

namespace {

// How long a network printer may take to accept the connection, and then each write.
constexpr int kEsperaConexaoPrintGNR = 5000;
constexpr int kEsperaEscritaPrintGNR = 10000;
// lp hands the job to the spooler and ends; it is given a minute for a large job.
constexpr int kEsperaLpPrintGNR = 60000;

QString entreAspasPrintGNR(const QString& sTexto)
{
    return QLatin1Char('"') + sTexto + QLatin1Char('"');
}

bool ehWindows1252PrintGNR(QString sNome)
{
    sNome = sNome.toUpper().remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    return sNome.isEmpty() || sNome == QLatin1String("WINDOWS1252") || sNome == QLatin1String("CP1252")
        || sNome == QLatin1String("WIN1252");
}

const QRegularExpression& cupsPrintGNR()
{
    static const QRegularExpression cups(QStringLiteral("^cups:(?://)?(.*)$"), QRegularExpression::CaseInsensitiveOption);
    return cups;
}

const QRegularExpression& redePrintGNR()
{
    static const QRegularExpression rede(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9_.-]+):([0-9]{1,5})$"));
    return rede;
}

const QRegularExpression& tcpPrintGNR()
{
    static const QRegularExpression tcp(QStringLiteral("^tcp://"), QRegularExpression::CaseInsensitiveOption);
    return tcp;
}

// A Windows port name kept in a printer path ("LPT1", "COM2:", "USB"): the device it stands for
// here, as the port kinds of Porta are; empty for anything else.
QString dispositivoWindowsPrintGNR(const QString& sCaminho)
{
    static const QRegularExpression porta(QStringLiteral("^(LPT([1-9])|COM([1-9][0-9]?)|USB):?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = porta.match(sCaminho);
    if (!m.hasMatch())
        return {};
    if (!m.captured(2).isEmpty())
        return QStringLiteral("/dev/lp%1").arg(m.captured(2).toInt() - 1);
    if (!m.captured(3).isEmpty())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(3).toInt() - 1);
    return QStringLiteral("/dev/usb/lp0");
}

} // namespace

bool TPrintGNRDialog::ArquivoComum(const QString& sCaminho)
{
    const QString sLimpo = sCaminho.trimmed();
    return !sLimpo.isEmpty() && !cupsPrintGNR().match(sLimpo).hasMatch() && !tcpPrintGNR().match(sLimpo).hasMatch()
        && !redePrintGNR().match(sLimpo).hasMatch() && !sLimpo.startsWith(QLatin1String("/dev/"))
        && dispositivoWindowsPrintGNR(sLimpo).isEmpty() && !sLimpo.contains(QLatin1Char('\\'));
}

struct TPrintGNRDialog::TSaida {
    enum class TTipo { Arquivo, Rede, Cups };
    TTipo tipo = TTipo::Arquivo;
    QString sCaminho; // as the caller named it, for the messages
    QFile arquivo;
    QTcpSocket socket;
    QString sFila;
    QByteArray bytes; // a CUPS job, sent at EndDoc
    std::optional<QStringEncoder> codificador; // another code page than Windows-1252
};

TPrintGNRDialog::TPrintGNRDialog() = default;
TPrintGNRDialog::~TPrintGNRDialog() = default;

void TPrintGNRDialog::falha(const QString& sTexto)
{
    // The output is let go, so the next BeginDOC starts afresh.
    m_saida.reset();
    throw TErroImpressora(sTexto);
}

void TPrintGNRDialog::BeginDOC()
{
    m_linha.clear();
    m_saida.reset();
    switch (Porta) {
    case TPortGNR::gnrLPT1: abre(QStringLiteral("/dev/lp0"), true); break;
    case TPortGNR::gnrLPT2: abre(QStringLiteral("/dev/lp1"), true); break;
    case TPortGNR::gnrCOM1: abre(QStringLiteral("/dev/ttyS0"), true); break;
    case TPortGNR::gnrCOM2: abre(QStringLiteral("/dev/ttyS1"), true); break;
    case TPortGNR::gnrFile: {
        QFileDialog SaveDlgImpressao(Pai, s("Salvar a impressão em arquivo"));
        SaveDlgImpressao.setObjectName(QStringLiteral("SaveDlgImpressao"));
        SaveDlgImpressao.setAcceptMode(QFileDialog::AcceptSave);
        SaveDlgImpressao.setFileMode(QFileDialog::AnyFile);
        if (SaveDlgImpressao.exec() != QDialog::Accepted || SaveDlgImpressao.selectedFiles().isEmpty())
            throw TErroImpressora(s("A impressão foi cancelada: nenhum arquivo foi escolhido."));
        abre(SaveDlgImpressao.selectedFiles().constFirst(), false);
        break;
    }
    case TPortGNR::gnrConfigure: {
        QPrinter impressora;
        QPrintDialog ImpressoraConfigure(&impressora, Pai);
        ImpressoraConfigure.setObjectName(QStringLiteral("ImpressoraConfigure"));
        if (ImpressoraConfigure.exec() != QDialog::Accepted)
            throw TErroImpressora(s("A impressão foi cancelada: nenhuma impressora foi escolhida."));
        if (!impressora.outputFileName().isEmpty())
            abre(impressora.outputFileName(), false);
        else
            abre(QStringLiteral("cups:") + impressora.printerName(), false);
        break;
    }
    case TPortGNR::gnrSet: abre(PortaPar, false); break;
    }
}

void TPrintGNRDialog::abre(const QString& sCaminho, bool bDispositivo)
{
    const QString sLimpo = sCaminho.trimmed();
    if (sLimpo.isEmpty() || sLimpo.compare(s("NÃO SELECIONADA"), Qt::CaseInsensitive) == 0)
        throw TErroImpressora(s("Nenhuma impressora foi escolhida para esta impressão.\n"
                                "Escolha a impressora em CAIXA > CONFIGURAÇÕES > Configurações Matricial."));
    auto saida = std::make_unique<TSaida>();
    saida->sCaminho = sLimpo;
    if (!ehWindows1252PrintGNR(CodePage)) {
        saida->codificador.emplace(CodePage.toLatin1().constData());
        if (!saida->codificador->isValid())
            throw TErroImpressora(s("A página de código %1 da impressora %2 não é conhecida.")
                                      .arg(entreAspasPrintGNR(CodePage), entreAspasPrintGNR(sLimpo)));
    }

    const QRegularExpression& cups = cupsPrintGNR();
    static const QRegularExpression fila(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    const QRegularExpression& rede = redePrintGNR();
    const QRegularExpression& tcp = tcpPrintGNR();

    if (const QRegularExpressionMatch m = cups.match(sLimpo); m.hasMatch()) {
        saida->tipo = TSaida::TTipo::Cups;
        saida->sFila = m.captured(1);
        if (!fila.match(saida->sFila).hasMatch())
            throw TErroImpressora(s("O nome da fila de impressão %1 não é válido: use apenas letras sem acento, "
                                    "números, ponto, hífen e sublinhado.")
                                      .arg(entreAspasPrintGNR(saida->sFila)));
        m_saida = std::move(saida);
        return;
    }

    const bool bTcp = tcp.match(sLimpo).hasMatch();
    const QString sEndereco = bTcp ? sLimpo.mid(6) : sLimpo;
    const QRegularExpressionMatch mRede = rede.match(sEndereco);
    if (bTcp || mRede.hasMatch()) {
        const uint porta = mRede.captured(2).toUInt();
        if (!mRede.hasMatch() || porta < 1 || porta > 65535)
            throw TErroImpressora(s("O endereço da impressora de rede %1 não é válido: use \"tcp://endereço:porta\".")
                                      .arg(entreAspasPrintGNR(sLimpo)));
        QString sHost = mRede.captured(1);
        if (sHost.startsWith(QLatin1Char('[')))
            sHost = sHost.mid(1, sHost.size() - 2);
        saida->tipo = TSaida::TTipo::Rede;
        saida->socket.connectToHost(sHost, static_cast<quint16>(porta), QIODevice::WriteOnly);
        if (!saida->socket.waitForConnected(kEsperaConexaoPrintGNR)) {
            const QAbstractSocket::SocketError erro = saida->socket.error();
            QString sMotivo;
            if (erro == QAbstractSocket::ConnectionRefusedError)
                sMotivo = s("a conexão foi recusada (a impressora está ligada e nessa porta?)");
            else if (erro == QAbstractSocket::HostNotFoundError)
                sMotivo = s("o endereço não foi encontrado na rede");
            else if (erro == QAbstractSocket::SocketTimeoutError)
                sMotivo = s("ela não respondeu em %1 segundos").arg(kEsperaConexaoPrintGNR / 1000);
            else
                sMotivo = s("não foi possível conectar a ela");
            throw TErroImpressora(s("A impressora de rede %1 não está acessível: %2.")
                                      .arg(entreAspasPrintGNR(sLimpo), sMotivo));
        }
        saida->socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_saida = std::move(saida);
        return;
    }

    // A path kept from Windows: its port names are this computer's devices; a share or a drive
    // path would only become a file of that odd name beside the program, the receipt printed by
    // nobody.
    QString sArquivo = sLimpo;
    if (const QString sDispositivo = dispositivoWindowsPrintGNR(sLimpo); !sDispositivo.isEmpty()) {
        sArquivo = sDispositivo;
        bDispositivo = true;
    } else if (sLimpo.contains(QLatin1Char('\\'))) {
        throw TErroImpressora(s("O caminho da impressora %1 é do Windows (um compartilhamento ou uma unidade), que este "
                                "computador não abre. Informe o dispositivo (como /dev/usb/lp0), a impressora de rede "
                                "(tcp://endereço:9100) ou a fila do CUPS (cups:FILA) em CAIXA > CONFIGURAÇÕES > "
                                "Configurações Matricial.")
                                  .arg(entreAspasPrintGNR(sLimpo)));
    }
    // A device under /dev is never created: a missing printer is a missing printer, not a file.
    const bool bEmDev = bDispositivo || sArquivo.startsWith(QLatin1String("/dev/"));
    saida->arquivo.setFileName(sArquivo);
    QIODevice::OpenMode modo = QIODevice::WriteOnly | QIODevice::Unbuffered;
    modo |= bEmDev ? QIODevice::ExistingOnly : QIODevice::Truncate;
    if (!saida->arquivo.open(modo)) {
        if (bEmDev && !QFileInfo::exists(sArquivo))
            throw TErroImpressora(s("A impressora %1 não foi encontrada: o dispositivo não existe (ela está "
                                    "ligada e conectada?).")
                                      .arg(entreAspasPrintGNR(sArquivo == sLimpo ? sLimpo : sLimpo + s(" (") + sArquivo + s(")"))));
        throw TErroImpressora(s("Não foi possível abrir a impressora %1 para escrita (verifique o caminho e a "
                                "permissão de escrita).")
                                  .arg(entreAspasPrintGNR(sLimpo)));
    }
    m_saida = std::move(saida);
}

void TPrintGNRDialog::EndDoc()
{
    if (!m_saida)
        return;
    const std::unique_ptr<TSaida> saida = std::move(m_saida);
    const QString sCaminho = entreAspasPrintGNR(saida->sCaminho);
    switch (saida->tipo) {
    case TSaida::TTipo::Arquivo:
        saida->arquivo.close();
        if (saida->arquivo.error() != QFileDevice::NoError)
            throw TErroImpressora(s("Não foi possível concluir a impressão em %1.").arg(sCaminho));
        break;
    case TSaida::TTipo::Rede:
        saida->socket.disconnectFromHost();
        if (saida->socket.state() != QAbstractSocket::UnconnectedState
            && !saida->socket.waitForDisconnected(kEsperaEscritaPrintGNR))
            throw TErroImpressora(s("A impressora de rede %1 não recebeu o fim do documento.").arg(sCaminho));
        break;
    case TSaida::TTipo::Cups: {
        const Processos::TExecucao lp = Processos::Executa(
            QStringLiteral("lp"), {QStringLiteral("-d"), saida->sFila, QStringLiteral("-o"), QStringLiteral("raw")},
            kEsperaLpPrintGNR, QString(), saida->bytes);
        if (!lp.bIniciou)
            throw TErroImpressora(s("Não foi possível imprimir na fila %1: o programa lp (CUPS) não foi encontrado "
                                    "neste computador.")
                                      .arg(sCaminho));
        if (!lp.bNoTempo)
            throw TErroImpressora(s("A fila de impressão %1 não aceitou o documento a tempo.").arg(sCaminho));
        if (lp.iCodigo != 0)
            throw TErroImpressora(s("A fila de impressão %1 recusou o documento (o programa lp terminou com o "
                                    "código %2).")
                                      .arg(sCaminho)
                                      .arg(lp.iCodigo));
        break;
    }
    }
}

bool TPrintGNRDialog::Aberto() const { return m_saida != nullptr; }

void TPrintGNRDialog::escreve(const QByteArray& bytes)
{
    if (!m_saida)
        throw TErroImpressora(s("A impressora %1 não está aberta: nenhum documento foi iniciado nela.")
                                  .arg(entreAspasPrintGNR(Porta == TPortGNR::gnrSet ? PortaPar.trimmed()
                                                                                   : QStringLiteral("porta"))));
    TSaida& saida = *m_saida;
    const QString sCaminho = entreAspasPrintGNR(saida.sCaminho);
    switch (saida.tipo) {
    case TSaida::TTipo::Arquivo:
        if (saida.arquivo.write(bytes) != bytes.size() || !saida.arquivo.flush())
            falha(s("Não foi possível enviar os dados à impressora %1 (a escrita falhou).").arg(sCaminho));
        break;
    case TSaida::TTipo::Rede:
        if (saida.socket.write(bytes) != bytes.size())
            falha(s("A impressora de rede %1 deixou de receber os dados.").arg(sCaminho));
        while (saida.socket.bytesToWrite() > 0)
            if (!saida.socket.waitForBytesWritten(kEsperaEscritaPrintGNR))
                falha(s("A impressora de rede %1 deixou de receber os dados.").arg(sCaminho));
        break;
    case TSaida::TTipo::Cups:
        saida.bytes.append(bytes);
        break;
    }
}

void TPrintGNRDialog::escreveTexto(const QString& sTexto)
{
    if (m_saida && m_saida->codificador) {
        escreve(m_saida->codificador->encode(sTexto));
        return;
    }
    // A character outside the first plane (two UTF-16 units) is one character the code page lacks.
    QString sUnidades;
    sUnidades.reserve(sTexto.size());
    for (qsizetype i = 0; i < sTexto.size(); ++i) {
        if (sTexto.at(i).isHighSurrogate() && i + 1 < sTexto.size() && sTexto.at(i + 1).isLowSurrogate()) {
            sUnidades += QLatin1Char('?');
            ++i;
        } else {
            sUnidades += sTexto.at(i);
        }
    }
    escreve(Codificacao::ParaWindows1252(sUnidades));
}

void TPrintGNRDialog::AddString(const QString& sTexto, int iColuna)
{
    if (m_linha.size() <= iColuna - 2)
        m_linha += QString(iColuna - 1 - m_linha.size(), QLatin1Char(' '));
    m_linha += sTexto;
}

void TPrintGNRDialog::WriteStr()
{
    escreveTexto(m_linha);
    m_linha.clear();
}

void TPrintGNRDialog::EscreveLinha(const QString& sTexto, int iColuna)
{
    if (!sTexto.isEmpty())
        AddString(sTexto, iColuna);
    WriteStr();
    CR();
    LF();
}

void TPrintGNRDialog::CR() { escreve(QByteArray(1, '\x0d')); }
void TPrintGNRDialog::LF() { escreve(QByteArray(1, '\x0a')); }
void TPrintGNRDialog::PulaPagina() { escreve(QByteArray(1, '\x0c')); }
void TPrintGNRDialog::Reset() { escreve(QByteArray("\x1b\x40", 2)); }

void TPrintGNRDialog::Guilhotina()
{
    escreve(QByteArray("\x1d\x56\x00", 3));
    Gaveta(QStringLiteral("60"), QStringLiteral("120"));
}

void TPrintGNRDialog::Gaveta(const QString& sT1, const QString& sT2)
{
    QByteArray b("\x1b\x70\x00", 3);
    for (const QString& sTempo : {sT1, sT2}) {
        bool ok = false;
        const int iTempo = sTempo.trimmed().toInt(&ok);
        if (!ok || iTempo < 0 || iTempo > 255)
            throw TErroImpressora(s("O tempo de acionamento da gaveta %1 não é um número de 0 a 255.")
                                      .arg(entreAspasPrintGNR(sTempo)));
        b.append(static_cast<char>(iTempo));
    }
    escreve(b);
}

void TPrintGNRDialog::Gaveta2(const QString& sT1, const QString& sT2)
{
    escreve(QByteArray("\x1b\x70\x30\x20", 4));
    escreveTexto(sT1 + QLatin1Char(' ') + sT2);
}

void TPrintGNRDialog::QRCode(const QString& sTexto)
{
    escreve(QByteArray("\x1d\x6f\x00\x01\x00\x02\x1d\x6b\x0b\x4c\x6b", 11));
    escreveTexto(sTexto);
    escreve(QByteArray("\x00\x0c", 2));
}

void TPrintGNRDialog::TamanhoFonte(bool bPequena)
{
    escreve(bPequena ? QByteArray("\x1b\x4d\x30", 3) : QByteArray("\x1b\x4d\x31", 3));
}

QByteArray TPrintGNRDialog::Int2TB(int AInteger)
{
    QByteArray b;
    b.append(static_cast<char>(AInteger & 0xff));
    b.append(static_cast<char>((AInteger >> 8) & 0xff));
    return b;
}

void TPrintGNRDialog::setCompress(bool b)
{
    m_compress = b;
    escreve(b ? QByteArray("\x1b\x0f", 2) : QByteArray(1, '\x12'));
}

void TPrintGNRDialog::setNegrito(bool b)
{
    m_negrito = b;
    escreve(b ? QByteArray("\x1b\x47", 2) : QByteArray("\x1b\x48", 2));
}

// The spacing, pitch and page properties send their sequence only when set; false is stored alone.
void TPrintGNRDialog::liga(bool& bCampo, bool b, const QByteArray& sequencia)
{
    bCampo = b;
    if (b)
        escreve(sequencia);
}

void TPrintGNRDialog::setUmOitavo(bool b) { liga(m_umOitavo, b, QByteArray("\x1b\x30", 2)); }
void TPrintGNRDialog::setSetDois(bool b) { liga(m_setDois, b, QByteArray("\x1b\x31", 2)); }
void TPrintGNRDialog::setUmSexto(bool b) { liga(m_umSexto, b, QByteArray("\x1b\x32", 2)); }
// ESC 3 without its spacing byte, as the shop's matrix layouts were written for.
void TPrintGNRDialog::setNDuzentos(bool b) { liga(m_nDuzentos, b, QByteArray("\x1b\x33", 2)); }
void TPrintGNRDialog::setDozeCPI(bool b) { liga(m_dozeCPI, b, QByteArray("\x1b\x4d", 2)); }
void TPrintGNRDialog::setDezCPI(bool b) { liga(m_dezCPI, b, QByteArray("\x1b\x50", 2)); }
void TPrintGNRDialog::setSetPagina(bool b)
{
    liga(m_setPagina, b, QByteArray("\x1b\x43\x00", 3) + static_cast<char>(Comprimento));
}
