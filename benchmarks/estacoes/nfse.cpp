// The NFS-e part of the several-stations benchmark: the server PC makes the company an engine
// city's (Guarulhos, Ginfes, in the company's state) with its NFS-e settings and leaves a few orders every station tries
// to issue; each station issues the NFS-e of orders of its own ("PREPARAR NFS-e", "Emitir") to
// the loopback provider and then tries the common ones; the check reads the RPS rows against what
// the provider received.
#include "estacoes_bench.h"

#include "context/DMPrincipal.h"
#include "core/SituacaoRps.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/EmpresaNFSeZv.h"
#include "support/JanelasNFSeMudas.h"
#include "support/FixturaNFe.h"
#include "ui/Mensagens.h"

#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace Estacoes {

namespace {


// An order of the NFS-e taker with nServicos services, whole or not at all, of kind "NF" so that
// no order check counts it; its key.
int ordemNFSeBench(TDMPrincipal& dm, int nServicos)
{
    TUnitOfWork u(dm.DBAUTO());
    const int iCodOS = dm.GeraSequence(QStringLiteral("TAB_CAD_OS"), QStringLiteral("GEN_TAB_CAD_OS_ID"));
    if (iCodOS <= 0)
        throw TErroBanco(QStringLiteral("no key for an NFS-e order"));
    FixturaNFe::Ordem(dm, iCodOS);
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_TIP = 'NF', CM_NUM_OS = NULL WHERE CM_COD_OS = ?"), {iCodOS});
    for (int i = 0; i < nServicos; ++i) {
        const int iCodSos = dm.GeraSequence(QStringLiteral("TAB_SVC_OS"), QStringLiteral("GEN_TAB_SVC_OS_ID"));
        if (iCodSos <= 0)
            throw TErroBanco(QStringLiteral("no key for an NFS-e order's service"));
        FixturaNFe::ServicoOrdem(dm, iCodSos, iCodOS, FixturaNFe::kServicoOrdem, QStringLiteral("SV-%1").arg(i + 1), 1,
                                 50 + 10 * i, 50 + 10 * i);
    }
    FixturaNFe::FechaOrdem(dm, iCodOS, 0);
    u.Confirma();
    return iCodOS;
}

// Whether the station was told (or asked) a text (the record kept).
bool disseNFSeBench(const TMensagensRoteiro& msg, const QString& sTrecho)
{
    return std::any_of(msg.ditas.cbegin(), msg.ditas.cend(),
                       [&sTrecho](const TMensagensRoteiro::Registro& d) { return d.texto.contains(sTrecho); });
}

bool outraEstacaoEnviaNFSeBench(const TMensagensRoteiro& msg)
{
    return disseNFSeBench(msg, QStringLiteral("sendo emitida em outra"));
}

} // namespace

TMemoriaProvedorNFSe LeMemoriaProvedorNFSe(const QString& arquivo)
{
    TMemoriaProvedorNFSe m;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return m;
    m.lida = true;
    for (const QByteArray& l : f.readAll().split('\n')) {
        const QList<QByteArray> c = l.split('\t');
        if (c.value(0) == "RPS" && c.size() >= 8) {
            const QString chave = QString::fromLatin1(c[4] + '/' + c[5]);
            m.aceitos[chave] += 1;
            m.nota.insert(chave, QString::fromLatin1(c[7]));
        } else if (c.value(0) == "RECUSA" && c.size() >= 5) {
            m.recusados[QString::fromLatin1(c[3] + '/' + c[4])] += 1;
        }
    }
    return m;
}

int TMemoriaProvedorNFSe::Recusas() const
{
    int n = 0;
    for (const int r : recusados)
        n += r;
    return n;
}

void TNumeracaoRps::Conta(const QString& sOrdem, const QString& sNumero, const QString& sLote)
{
    porOrdem[sOrdem] += 1;
    if (!sNumero.isEmpty())
        porNumero[sNumero.toInt()] += 1;
    if (!sLote.isEmpty())
        porLote[sLote] += 1;
}

QStringList TNumeracaoRps::Falhas(int iUltimo, const TMemoriaProvedorNFSe& mem, int iPrimeiro) const
{
    QStringList r, numeros, lotes, ordens;
    for (int n = iPrimeiro; n <= iUltimo; ++n)
        if (porNumero.value(n) != 1)
            numeros << QStringLiteral("%1 (%2 RPS)").arg(n).arg(porNumero.value(n));
    for (auto it = porNumero.cbegin(); it != porNumero.cend(); ++it)
        if (it.key() < iPrimeiro || it.key() > iUltimo)
            numeros << QStringLiteral("%1 beyond the counter %2").arg(it.key()).arg(iUltimo);
    for (auto it = porLote.cbegin(); it != porLote.cend(); ++it)
        if (it.value() > 1)
            lotes << QStringLiteral("%1 (%2 RPS)").arg(it.key()).arg(it.value());
    for (auto it = porOrdem.cbegin(); it != porOrdem.cend(); ++it)
        if (it.value() > 1)
            ordens << QStringLiteral("order %1 (%2 RPS)").arg(it.key()).arg(it.value());
    if (!numeros.isEmpty())
        r << QStringLiteral("RPS numbers not used exactly once: ") + numeros.mid(0, 5).join(QStringLiteral(", "));
    if (!lotes.isEmpty())
        r << QStringLiteral("batch numbers on several RPS: ") + lotes.mid(0, 5).join(QStringLiteral(", "));
    if (!ordens.isEmpty())
        r << QStringLiteral("orders with several RPS: ") + ordens.mid(0, 5).join(QStringLiteral(", "));
    // What the provider received: each RPS accepted once and under a number the database holds.
    for (auto it = mem.aceitos.cbegin(); it != mem.aceitos.cend(); ++it) {
        if (it.value() != 1)
            r << QStringLiteral("RPS %1 accepted %2 times").arg(it.key()).arg(it.value());
        if (porNumero.value(it.key().section(QLatin1Char('/'), 1).toInt()) != 1)
            r << QStringLiteral("RPS %1 received with no RPS of that number stored").arg(it.key());
    }
    return r;
}

QList<int> LeOrdensNFSeComuns(const QString& raiz)
{
    QList<int> r;
    QFile f(ArquivoOrdensNFSe(raiz));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.toInt() > 0)
                r << l.toInt();
    return r;
}

bool PreparaNFSe(TDMPrincipal& dm, const QString& raiz, QTextStream& saida)
{
    // A city of the company's state (SP): the NF-e control refuses to open on a company whose
    // state and city disagree.
    EmpresaNFSeZv::PreparaBanco(dm, EmpresaNFSeZv::kGuarulhos);
    EmpresaNFSeZv::TomadorCompleto(dm, FixturaNFe::kClienteOrdem, kCnpjTomadorNFSe);
    QFile f(ArquivoOrdensNFSe(raiz));
    if (!f.open(QIODevice::WriteOnly)) {
        saida << "cannot write " << ArquivoOrdensNFSe(raiz) << Qt::endl;
        return false;
    }
    for (int i = 0; i < kOrdensNFSeComuns; ++i)
        f.write(QByteArray::number(ordemNFSeBench(dm, kServicosNFSe)) + '\n');
    return true;
}

TNFSeEstacao::TNFSeEstacao(TDMPrincipal& dm, TMensagensEstacao& msg, const QString& raiz) : m_dm(dm), m_msg(msg), m_raiz(raiz)
{
    QFile f(ArquivoProvedorNFSe(raiz));
    quint16 porta = 0;
    if (f.open(QIODevice::ReadOnly))
        porta = quint16(f.readAll().trimmed().toUInt());
    if (porta == 0)
        throw std::runtime_error("no port of the NFS-e provider in " + ArquivoProvedorNFSe(raiz).toStdString());
    m_endereco = QStringLiteral("https://127.0.0.1:%1/grpfor-iss/ServiceGinfesImplService").arg(porta);
}

int TNFSeEstacao::NovaOrdem() { return ordemNFSeBench(m_dm, kServicosNFSe); }

QString TNFSeEstacao::emite(int iCodOS, bool& bEnviou)
{
    // The provider answers at once: the countdown's 26 waits would only idle the run.
    TJanelasNFSeMudas janelas;
    TPrepNFSeZv prep(m_dm, janelas, &m_msg);
    prep.ImprimeNFSe = [](int) {}; // the preview is the user's to look at
    bEnviou = false;
    if (!prep.PreparaOrdem(iCodOS) || prep.Abre() <= 0)
        return {};
    {
        // The certificate's password is kept under the installation's key, which each station
        // here has of its own: written and read by one station at a time, the module keeping what
        // it read.
        QLockFile trava(m_raiz + QStringLiteral("/nfse-configuracao.lock"));
        trava.lock();
        EmpresaNFSeZv::PreparaInstalacao(m_dm, m_endereco, EmpresaNFSeZv::kGuarulhos);
        prep.CarregaModuloNFSE();
    }
    // "Deseja EMITIR essa NFS-e agora?", or, for one another station sent, "Deseja consultar a
    // situação do LOTE/RPS?": Yes; never a re-send of one another station sent.
    m_msg.porTexto = [](const QString& sTexto) {
        return !sTexto.contains(QStringLiteral("retransmitir")) && !sTexto.contains(QStringLiteral("re-enviar"));
    };
    prep.Emitir();
    m_msg.porTexto = nullptr;
    prep.Carrega(prep.CodRps());
    const QString depois = prep.Texto(QStringLiteral("CM_SITU_RPS"));
    // Sent by this press: the send's question asked, the row not taken by another station, and
    // a protocol came back.
    bEnviou = disseNFSeBench(m_msg, QStringLiteral("Deseja EMITIR essa NFS-e agora?")) && !outraEstacaoEnviaNFSeBench(m_msg)
              && !prep.Texto(QStringLiteral("CM_NUM_PROT")).trimmed().isEmpty();
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(prep.CodRps())
        .arg(prep.Texto(QStringLiteral("CM_NUM_RPS")).trimmed(), prep.Texto(QStringLiteral("CM_NUM_LOTE")).trimmed(),
             prep.Texto(QStringLiteral("CM_NUM_NFSE")).trimmed(), depois);
}

bool TNFSeEstacao::Emite(int iCodOS, QString& extra)
{
    bool bEnviou = false;
    extra = emite(iCodOS, bEnviou);
    return extra.endsWith(QLatin1Char(':') + Codigo(TSituacaoRps::Emitido));
}

bool TNFSeEstacao::EmiteComum(int iCodOS, QString& extra)
{
    // Another station sending it now: told so, the user tries again a moment later, until it is
    // issued (by whichever station) or the other station's hold is of a station that died.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        bool bEnviou = false;
        m_msg.ditas.clear();
        extra = emite(iCodOS, bEnviou);
        if (extra.endsWith(QLatin1Char(':') + Codigo(TSituacaoRps::Emitido))) {
            extra += bEnviou ? QStringLiteral(":ENVIOU") : QStringLiteral(":ACHOU");
            return true;
        }
        if (!outraEstacaoEnviaNFSeBench(m_msg))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100 + QRandomGenerator::global()->bounded(100)));
    }
    extra += QStringLiteral(":OCUPADA");
    return true; // held by a station killed while it sent: its next start takes it again
}

int ConfereNFSe(QSqlDatabase db, const QString& raiz, QTextStream& saida)
{
    int falhas = 0;
    const auto falha = [&](const QString& texto) {
        ++falhas;
        saida << "NFS-e: " << texto << Qt::endl;
    };
    const TMemoriaProvedorNFSe mem = LeMemoriaProvedorNFSe(MemoriaProvedorNFSe(raiz));
    if (!mem.lida)
        falha(QStringLiteral("the provider's memory file is missing"));
    QSqlQuery cfg = Consulta(db, QStringLiteral("SELECT CM_NUM_RPS_ATU, CM_SER_IE FROM TAB_CFG_NFSE_ZV WHERE CM_COD_CFG_ZV = 1"));
    const int ultimo = cfg.next() ? cfg.value(0).toInt() : 0;
    const QString serie = cfg.value(1).toString().trimmed();
    cfg.finish();
    // Every number 1..CM_NUM_RPS_ATU on exactly one RPS, no batch number on two, no order with two RPS.
    TNumeracaoRps numeracao;
    QHash<int, QString> situacaoDaOrdem, numeroDaOrdem;
    int emitidas = 0;
    QSqlQuery q = Consulta(db, QStringLiteral("SELECT CM_COD_OS, CM_NUM_RPS, CM_NUM_LOTE, CM_SITU_RPS, CM_NUM_NFSE FROM TAB_RPS_ZV"));
    while (q.next()) {
        const int os = q.value(0).toInt();
        const QString num = q.value(1).toString().trimmed();
        const QString lote = q.value(2).toString().trimmed();
        const QString situ = q.value(3).toString().trimmed();
        numeracao.Conta(QString::number(os), num, lote);
        situacaoDaOrdem.insert(os, situ);
        numeroDaOrdem.insert(os, num);
        if (situ == Codigo(TSituacaoRps::Emitido)) {
            ++emitidas;
            const QString chave = serie + QLatin1Char('/') + num;
            if (mem.lida && mem.nota.value(chave) != q.value(4).toString().trimmed())
                falha(QStringLiteral("RPS %1 is issued as note %2, the provider gave it %3")
                          .arg(num, q.value(4).toString().trimmed(), mem.nota.value(chave)));
        }
    }
    q.finish();
    for (const QString& f : numeracao.Falhas(ultimo, mem))
        falha(f);
    // The common orders: one RPS each, issued, sent once.
    int comunsEmitidas = 0;
    for (const int os : LeOrdensNFSeComuns(raiz)) {
        const QString chave = serie + QLatin1Char('/') + numeroDaOrdem.value(os);
        if (numeracao.porOrdem.value(QString::number(os)) != 1)
            falha(QStringLiteral("common order %1 has %2 RPS").arg(os).arg(numeracao.porOrdem.value(QString::number(os))));
        else if (situacaoDaOrdem.value(os) != Codigo(TSituacaoRps::Emitido))
            falha(QStringLiteral("common order %1 ended %2, not issued").arg(os).arg(situacaoDaOrdem.value(os)));
        else
            ++comunsEmitidas;
        if (mem.lida && mem.aceitos.value(chave) + mem.recusados.value(chave) != 1)
            falha(QStringLiteral("common order %1's RPS %2 reached the provider %3 times")
                      .arg(os)
                      .arg(chave)
                      .arg(mem.aceitos.value(chave) + mem.recusados.value(chave)));
    }
    const int recusas = mem.Recusas();
    saida << QStringLiteral("NFS-e: %1 RPS numbered (counter %2), %3 issued, %4 of %5 common orders issued once; the provider "
                            "accepted %6 RPS and refused %7 sent again")
                 .arg(numeracao.porNumero.size())
                 .arg(ultimo)
                 .arg(emitidas)
                 .arg(comunsEmitidas)
                 .arg(LeOrdensNFSeComuns(raiz).size())
                 .arg(mem.aceitos.size())
                 .arg(recusas)
          << Qt::endl;
    return falhas;
}

} // namespace Estacoes
