#include "platform/CliSiTef.h"

#include "platform/ProtocoloTef.h"
#include "core/Instalacao.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QTcpSocket>

#include <cstring>
#include <memory>

// The client of the shop's TEF gateway: one connection for the whole program, a request line
// and its answer line per call (platform/ProtocoloTef.h). The gateway runs the function; the
// client only carries its steps and the answers.
namespace CliSiTef {

namespace {
struct TEstado {
    QString sHost;
    quint16 iPorta = 0;
    QByteArray sLoja, sTerminal, sParametros;
    bool bConfigurado = false;
    bool bTrace = false;
    std::unique_ptr<QTcpSocket> socket;
};

TEstado& estado()
{
    static TEstado e;
    return e;
}

// Only when the shop switched it on: the lines can hold card data.
void trace(const QByteArray& sentido, const QByteArray& linha)
{
    if (!estado().bTrace)
        return;
    QFile f(Instalacao::Pasta() + QStringLiteral("/CliSiTef.trace"));
    if (f.open(QIODevice::Append))
        f.write(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")).toLatin1() + sentido +
                ' ' + linha + '\n');
}

bool conecta()
{
    TEstado& e = estado();
    if (e.socket && e.socket->state() == QAbstractSocket::ConnectedState)
        return true;
    e.socket = std::make_unique<QTcpSocket>();
    e.socket->connectToHost(e.sHost, e.iPorta);
    if (!e.socket->waitForConnected(ProtocoloTef::kEsperaConexaoMs)) {
        e.socket.reset();
        return false;
    }
    return true;
}

// One request and its answer; false when the link failed (the connection is then dropped, so
// the next call connects again).
bool conversa(const QByteArray& pedido, QList<QByteArray>& resposta)
{
    TEstado& e = estado();
    if (!conecta())
        return false;
    trace(">", pedido);
    e.socket->write(pedido + '\n');
    bool ok = e.socket->waitForBytesWritten(ProtocoloTef::kEsperaRespostaMs);
    while (ok && !e.socket->canReadLine())
        ok = e.socket->waitForReadyRead(ProtocoloTef::kEsperaRespostaMs);
    if (!ok) {
        e.socket.reset();
        return false;
    }
    QByteArray linha = e.socket->readLine();
    linha.chop(linha.endsWith('\n') ? 1 : 0);
    trace("<", linha);
    resposta = ProtocoloTef::Campos(linha);
    return !resposta.isEmpty();
}

int resultado(const QList<QByteArray>& r, int iFalha)
{
    if (r.size() < 2 || r.at(0) != "RES")
        return iFalha;
    bool ok = false;
    const int v = r.at(1).toInt(&ok);
    return ok ? v : iFalha;
}
} // namespace

int ConfiguraIntSiTefInterativoEx(const QByteArray& sEnderecoServidor, const QByteArray& sLoja, const QByteArray& sTerminal,
                                  int, const QByteArray& sParametros)
{
    TEstado& e = estado();
    e.bConfigurado = false;
    e.socket.reset();
    QString sHost;
    quint16 iPorta = 0;
    if (!ProtocoloTef::Endereco(QString::fromLatin1(sEnderecoServidor), sHost, iPorta))
        return 1;
    if (QHostAddress(sHost).isNull() && QHostInfo::fromName(sHost).addresses().isEmpty())
        return 1;
    if (sLoja.trimmed().size() != 8)
        return 2;
    if (sTerminal.trimmed().size() != 8)
        return 3;
    e.sHost = sHost;
    e.iPorta = iPorta;
    e.sLoja = sLoja;
    e.sTerminal = sTerminal;
    e.sParametros = sParametros;
    e.bTrace = sParametros.contains("HabilitaTrace=1");
    QList<QByteArray> r;
    if (!conversa(ProtocoloTef::Linha({"CONFIGURA", sLoja, sTerminal, sParametros}), r))
        return 6;
    const int v = resultado(r, 11);
    e.bConfigurado = v == 0;
    return v;
}

int IniciaFuncaoSiTefInterativo(int iFuncao, const QByteArray& sValor, const QByteArray& sCupom, const QByteArray& sData,
                                const QByteArray& sHora, const QByteArray& sOperador, const QByteArray& sParamAdic)
{
    if (!estado().bConfigurado)
        return -1;
    QList<QByteArray> r;
    if (!conversa(ProtocoloTef::Linha({"INICIA", QByteArray::number(iFuncao), sValor, sCupom, sData, sHora, sOperador,
                                       sParamAdic}),
                  r))
        return -5;
    return resultado(r, -100);
}

int ContinuaFuncaoSiTefInterativo(int& iComando, int& iTipoCampo, short& iTamMinimo, short& iTamMaximo, char* pBuffer,
                                  int iTamBuffer, int iContinua)
{
    iComando = iTipoCampo = 0;
    iTamMinimo = iTamMaximo = 0;
    if (!estado().bConfigurado)
        return -1;
    if (!pBuffer || iTamBuffer < 1)
        return -100;
    const QByteArray resposta(pBuffer, static_cast<int>(::strnlen(pBuffer, static_cast<size_t>(iTamBuffer))));
    std::memset(pBuffer, 0, static_cast<size_t>(iTamBuffer));
    QList<QByteArray> r;
    if (!conversa(ProtocoloTef::Linha({"CONTINUA", QByteArray::number(iContinua), resposta}), r))
        return -5;
    // PASSO <result> <command> <field id> <minimum> <maximum> <text>
    if (r.size() < 7 || r.at(0) != "PASSO")
        return resultado(r, -100);
    iComando = r.at(2).toInt();
    iTipoCampo = r.at(3).toInt();
    iTamMinimo = static_cast<short>(r.at(4).toInt());
    iTamMaximo = static_cast<short>(r.at(5).toInt());
    const QByteArray& texto = r.at(6);
    std::memcpy(pBuffer, texto.constData(), static_cast<size_t>(std::min<qsizetype>(texto.size(), iTamBuffer - 1)));
    return r.at(1).toInt();
}

void FinalizaTransacaoSiTefInterativo(int iConfirma, const QByteArray& sCupom, const QByteArray& sData, const QByteArray& sHora)
{
    if (!estado().bConfigurado)
        return;
    QList<QByteArray> r;
    conversa(ProtocoloTef::Linha({"FINALIZA", QByteArray::number(iConfirma), sCupom, sData, sHora}), r);
}

int VerificaPresencaPinPad()
{
    if (!estado().bConfigurado)
        return -1;
    QList<QByteArray> r;
    if (!conversa(ProtocoloTef::Linha({"PINPAD"}), r))
        return -1;
    return resultado(r, -1);
}

} // namespace CliSiTef
