// The Betha part of the several-stations benchmark: the server PC gives the company the Betha
// family's settings (the provider a loopback Betha city's, quellox-provedor-nfse --betha) and
// saves a few RPS every station presses "Emitir" on; each station issues the RPS of orders of its
// own, after pressing "Emitir" again on those of its own an earlier run left unissued (killed
// mid-send: "EV", which the press consults before any resend); the check reads the RPS rows
// against what the provider received.
#include "estacoes_bench.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/SituacaoRps.h"
#include "database/ErroBanco.h"
#include "fiscal/nfse/BethaPrep.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/JanelasNFSeMudas.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace Estacoes {

namespace {


quint16 portaBetha(const QString& arquivo)
{
    QFile f(arquivo);
    quint16 porta = 0;
    if (f.open(QIODevice::ReadOnly))
        porta = quint16(f.readAll().trimmed().toUInt());
    if (porta == 0)
        throw std::runtime_error("no port in " + arquivo.toStdString());
    return porta;
}

// The order's services total, as the order's dispatch gives it to the preparation.
double totalServicosBetha(TDMPrincipal& dm, int iCodOS)
{
    QSqlQuery q = Consulta(dm.DBAUTO(), QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {iCodOS});
    return q.next() ? q.value(0).toDouble() : 0;
}

// A new RPS of the order through "PREPARAR NFS-e" and "Salvar"; its key.
int salvaRpsBetha(TDMPrincipal& dm, IMensagens& msg, int iCodOS)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeBetha prep(dm, janelas, false, &msg);
    prep.iCodOs = iCodOS;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.dTotSv = totalServicosBetha(dm, iCodOS);
    prep.Abre(-1);
    if (!prep.Salva())
        throw TErroBanco(QStringLiteral("the Betha RPS of order %1 was not saved").arg(iCodOS));
    return prep.CodRps();
}

} // namespace

QList<int> LeRpsBethaComuns(const QString& raiz)
{
    QList<int> r;
    QFile f(ArquivoRpsBethaComuns(raiz));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.toInt() > 0)
                r << l.toInt();
    return r;
}

bool PreparaNFSeBetha(TDMPrincipal& dm, const QString& raiz, QTextStream& saida)
{
    TMensagensEstacao msg;
    TNFSeEstacao ordens(dm, msg, raiz);
    EmpresaNFSeFamilias::ConfiguracaoBetha(dm, QString::fromLatin1(EmpresaNFSeFamilias::kMunicipioBetha));
    // The taker as Betha's send wants it besides: the state and an e-mail.
    ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CLI SET CM_UF_CLI = 'SP', CM_MAIL_CLI = 'cliente@exemplo.com.br' WHERE CM_COD_CLI = ?"),
                   {FixturaNFe::kClienteOrdem});
    QFile f(ArquivoRpsBethaComuns(raiz));
    if (!f.open(QIODevice::WriteOnly)) {
        saida << "cannot write " << ArquivoRpsBethaComuns(raiz) << Qt::endl;
        return false;
    }
    for (int i = 0; i < kOrdensNFSeComuns; ++i)
        f.write(QByteArray::number(salvaRpsBetha(dm, msg, ordens.NovaOrdem())) + '\n');
    return true;
}

TBethaEstacao::TBethaEstacao(TDMPrincipal& dm, TMensagensEstacao& msg, const QString& raiz, int k)
    : m_dm(dm), m_msg(msg), m_raiz(raiz), m_k(k)
{
    m_host = QStringLiteral("127.0.0.1:%1").arg(portaBetha(ArquivoProvedorBetha(raiz)));
    m_portaAutoridade = portaBetha(ArquivoAutoridade(raiz));
}

QList<int> TBethaEstacao::Pendentes()
{
    QList<int> ordens;
    QFile f(ArquivoOrdensBetha(m_raiz, m_k));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.toInt() > 0)
                ordens << l.toInt();
    QList<int> r;
    for (const int os : ordens) {
        QSqlQuery q = Consulta(m_dm.DBAUTO(), QStringLiteral("SELECT CM_COD_RPS_BETHA FROM TAB_RPS_BETHA WHERE CM_COD_OS = ? AND CM_SITU_RPS <> ?"),
                               {os, Codigo(TSituacaoRps::Emitido)});
        while (q.next())
            r << q.value(0).toInt();
    }
    return r;
}

QString TBethaEstacao::emite(int iCodRps, bool& bEnviou)
{
    TJanelasNFSeMudas janelas;
    TPrepNFSeBetha prep(m_dm, janelas, false, &m_msg);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    prep.Carrega(iCodRps);
    const QString antes = prep.Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
    // Every question Yes (emit, consult the RPS of a send whose reply was lost) but the print's.
    m_msg.porTexto = [](const QString& sTexto) { return !sTexto.contains(QStringLiteral("imprimir")); };
    {
        // The certificate's password is kept by the NF-e settings under the installation's key,
        // which each station here has of its own: the row written and the client's certificate
        // read by one station at a time (the client reads it at its first post).
        QLockFile trava(m_raiz + QStringLiteral("/nfe-configuracao.lock"));
        trava.lock();
        FixturaEmissao::Prepara(m_dm, m_portaAutoridade);
        EmpresaNFSeFamilias::HostsBetha(m_host);
        prep.Emitir();
        prep.Carrega(iCodRps);
        // A send the provider does not know (the sender died before it went): sent again.
        if (prep.Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == Codigo(TSituacaoRps::Preparado)
            && std::any_of(m_msg.ditas.cbegin(), m_msg.ditas.cend(),
                           [](const TMensagensRoteiro::Registro& d) { return d.texto.contains(QStringLiteral("não consta no provedor")); }))
            prep.Emitir();
    }
    m_msg.porTexto = nullptr;
    prep.Carrega(iCodRps);
    bEnviou = std::any_of(m_msg.ditas.cbegin(), m_msg.ditas.cend(),
                          [](const TMensagensRoteiro::Registro& d) { return d.texto.contains(QStringLiteral("Deseja EMITIR essa NFS-e agora?")); });
    return QStringLiteral("%1:%2:%3:%4:%5:%6")
        .arg(antes.isEmpty() ? QStringLiteral("-") : antes)
        .arg(iCodRps)
        .arg(prep.Texto(QStringLiteral("CM_NUM_RPS")).trimmed(), prep.Texto(QStringLiteral("CM_NUM_LOTE")).trimmed(),
             prep.Texto(QStringLiteral("CM_NUM_NFSE")).trimmed(), prep.Texto(QStringLiteral("CM_SITU_RPS")).trimmed());
}

bool TBethaEstacao::Emite(int iCodOS, QString& extra)
{
    {
        // Written before the RPS exists, so that a run killed from here on finds its order again.
        QFile f(ArquivoOrdensBetha(m_raiz, m_k));
        if (!f.open(QIODevice::Append) || f.write(QByteArray::number(iCodOS) + '\n') < 0 || !f.flush())
            throw std::runtime_error("cannot write " + ArquivoOrdensBetha(m_raiz, m_k).toStdString());
    }
    bool bEnviou = false;
    extra = emite(salvaRpsBetha(m_dm, m_msg, iCodOS), bEnviou);
    return extra.endsWith(QLatin1Char(':') + Codigo(TSituacaoRps::Emitido));
}

bool TBethaEstacao::Retoma(int iCodRps, QString& extra)
{
    bool bEnviou = false;
    extra = emite(iCodRps, bEnviou);
    extra += bEnviou ? QStringLiteral(":ENVIOU") : QStringLiteral(":CONSULTOU");
    return extra.contains(QLatin1Char(':') + Codigo(TSituacaoRps::Emitido) + QLatin1Char(':'));
}

bool TBethaEstacao::EmiteComum(int iCodRps, QString& extra) { return Retoma(iCodRps, extra); }

int ConfereNFSeBetha(QSqlDatabase db, const QString& raiz, QTextStream& saida)
{
    int falhas = 0;
    const auto falha = [&](const QString& texto) {
        ++falhas;
        saida << "NFS-e Betha: " << texto << Qt::endl;
    };
    const TMemoriaProvedorNFSe mem = LeMemoriaProvedorNFSe(MemoriaProvedorBetha(raiz));
    if (!mem.lida)
        falha(QStringLiteral("the Betha provider's memory file is missing"));
    QSqlQuery cfg = Consulta(db, QStringLiteral("SELECT CM_NUM_RPS_ATU, CM_SER_IE FROM TAB_CFG_NFSE_BETHA WHERE CM_COD_CFG_BETHA = 1"));
    const int ultimo = cfg.next() ? cfg.value(0).toInt() : 0;
    const QString serie = cfg.value(1).toString().trimmed();
    cfg.finish();
    TNumeracaoRps numeracao;
    QHash<int, QString> situacaoDoRps, numeroDoRps;
    int emitidas = 0;
    QStringList naoEmitidas;
    QSqlQuery q = Consulta(db, QStringLiteral("SELECT CM_COD_RPS_BETHA, CM_COD_OS, CM_NUM_RPS, CM_NUM_LOTE, CM_SITU_RPS, CM_NUM_NFSE "
                                              "FROM TAB_RPS_BETHA"));
    while (q.next()) {
        const int rps = q.value(0).toInt();
        const QString num = q.value(2).toString().trimmed(), lote = q.value(3).toString().trimmed();
        const QString situ = q.value(4).toString().trimmed();
        numeracao.Conta(q.value(1).toString(), num, lote);
        situacaoDoRps.insert(rps, situ);
        numeroDoRps.insert(rps, num);
        if (situ == Codigo(TSituacaoRps::Emitido)) {
            ++emitidas;
            const QString chave = serie + QLatin1Char('/') + num;
            if (mem.lida && mem.nota.value(chave) != q.value(5).toString().trimmed())
                falha(QStringLiteral("RPS %1 is issued as note %2, the provider gave it %3")
                          .arg(num, q.value(5).toString().trimmed(), mem.nota.value(chave)));
        } else {
            naoEmitidas << QStringLiteral("%1 (%2)").arg(rps).arg(situ);
        }
    }
    q.finish();
    for (const QString& f : numeracao.Falhas(ultimo, mem))
        falha(f);
    // Every station ended, station 5's last run after its kills: nothing left unissued.
    if (!naoEmitidas.isEmpty())
        falha(QStringLiteral("RPS not issued at the end: ") + naoEmitidas.mid(0, 5).join(QStringLiteral(", ")));
    if (mem.Recusas() > 0)
        falha(QStringLiteral("%1 RPS reached the provider again (refused as already sent)").arg(mem.Recusas()));
    int comunsEmitidas = 0;
    for (const int rps : LeRpsBethaComuns(raiz)) {
        const QString chave = serie + QLatin1Char('/') + numeroDoRps.value(rps);
        if (situacaoDoRps.value(rps) != Codigo(TSituacaoRps::Emitido))
            falha(QStringLiteral("common RPS %1 ended %2, not issued").arg(rps).arg(situacaoDoRps.value(rps)));
        else if (mem.lida && mem.aceitos.value(chave) != 1)
            falha(QStringLiteral("common RPS %1 (%2) reached the provider %3 times").arg(rps).arg(chave).arg(mem.aceitos.value(chave)));
        else
            ++comunsEmitidas;
    }
    // The presses on RPS an earlier run left: those it had left "EV", and whether they were sent.
    int retomadasEV = 0, retomadasEVEnviadas = 0, retomadas = 0;
    const QDir d(PastaResultados(raiz));
    for (const QString& nome : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& bruta : f.readAll().split('\n')) {
            const QStringList c = QString::fromUtf8(bruta).split(QLatin1Char('\t'));
            if (c.value(0) != QLatin1String("SALVA") || c.value(1) != QLatin1String("nfse-betha-retoma"))
                continue;
            ++retomadas;
            if (c.value(5).startsWith(QLatin1String("EV:"))) {
                ++retomadasEV;
                retomadasEVEnviadas += c.value(5).endsWith(QLatin1String(":ENVIOU")) ? 1 : 0;
            }
        }
    }
    saida << QStringLiteral("NFS-e Betha: %1 RPS numbered (counter %2), %3 distinct lotes, %4 issued, %5 of %6 common RPS issued once; "
                            "%7 RPS taken up again by the station after a kill, %8 of them left \"EV\" (%9 not known to the provider, "
                            "sent after the consult); the provider accepted %10 RPS and refused %11 sent again")
                 .arg(numeracao.porNumero.size())
                 .arg(ultimo)
                 .arg(numeracao.porLote.size())
                 .arg(emitidas)
                 .arg(comunsEmitidas)
                 .arg(LeRpsBethaComuns(raiz).size())
                 .arg(retomadas)
                 .arg(retomadasEV)
                 .arg(retomadasEVEnviadas)
                 .arg(mem.aceitos.size())
                 .arg(mem.Recusas())
          << Qt::endl;
    return falhas;
}

} // namespace Estacoes
