#include "fiscal/nfe/emissao/InutilizacaoNFe.h"

#include "core/Calendario.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/ObservadorConfirmacao.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/comum/RespostasGuardadas.h"
#include "fiscal/nfe/emissao/EventosNFe.h"
#include "fiscal/nfe/emissao/FrmMsgRetornoNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "dfe/core/Estados.h"
#include "fiscal/comum/RelogioFiscal.h"

#include <QJsonObject>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>

#include <atomic>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// A range asked of the authority whose answer is not recorded yet.
const QString kPedidoInutilizacaoNFe = QStringLiteral("PE");
// A range recorded from the authority's "already voided" reply, which holds no protocol: it waits
// for the answer the station that asked first kept.
const QString kAguardaProtocoloNFe = QStringLiteral("AP");

constexpr qlonglong kUltimaSerieInutilizacaoNFe = 999;

// A whole number typed; 0 when the text is none.
qint64 numeroInutilizacaoNFe(const QString& sTexto)
{
    bool ok = false;
    const qint64 n = sTexto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The authority's reply window as the module made it, shown again once the range is recorded:
// the numbering is not held while the user reads it.
struct TRetornoAdiadoInutilizacaoNFe {
    QString sTitulo, sEnvio, sRetorno;
    QStringList paineis;
};

} // namespace

TInutilizacaoNFe::TInutilizacaoNFe(TDMPrincipal& principal, IMensagens& mensagens, bool bNaoEnviaGoverno)
    : m_p(principal), m_msg(mensagens), m_bNaoEnviaGoverno(bNaoEnviaGoverno)
{
}

QString TInutilizacaoNFe::EnvGov() const { return m_bNaoEnviaGoverno ? s("N") : s("S"); }

QString TInutilizacaoNFe::Titulo() const
{
    return m_bNaoEnviaGoverno ? s("INUTILIZAR NÚMEROS DE NF-E NO SISTEMA") : s("INUTILIZAR NÚMEROS DE NF-E NA RECEITA");
}

QString TInutilizacaoNFe::Explicacao() const
{
    return m_bNaoEnviaGoverno ? s("Essa é uma janela para atualizar o número da NF-e no sistema ZAVOR. Não será enviada "
                                  "nenhuma informação para a receita.")
                              : s("Inutiliza uma ou mais numerações da NF-e junto a RECEITA. Normalmente é utilizada com o "
                                  "consentimento do contador.");
}

QString TInutilizacaoNFe::Ambiente(const QString& sModelo) const
{
    if (pModulo)
        return pModulo->Controles.rgTipoAmb == 0 ? s("1") : s("2");
    const TConfigNFe cfg = CarregaConfigNFe(m_p.DBAUTO());
    const QString amb = (sModelo.trimmed() == QLatin1String("65") ? cfg.sAmbienteNFCe : cfg.sAmbiente).trimmed();
    return amb == QLatin1String("1") ? s("1") : s("2");
}

qint64 TInutilizacaoNFe::NumeroUsado(const QString& sModelo, const QString& sSerie, const QString& sAmbiente, qint64 iIni,
                                     qint64 iFim) const
{
    // Grouped by the series as stored: "001" and "1" meet here, as the numbering takes them.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_SER_IE, MIN(CM_NUM_NF) FROM TAB_CAB_DANFE WHERE TRIM(CM_MOD_ELO) = ? "
                                  "AND CM_TIP_AMB = ? AND CM_NUM_NF BETWEEN ? AND ? GROUP BY CM_SER_IE"),
                                {sModelo.trimmed(), sAmbiente.toInt(), iIni, iFim});
    const QString serie = NumeracaoNFe::Serie(sSerie);
    qint64 menor = 0;
    while (q.next()) {
        if (NumeracaoNFe::Serie(q.value(0).toString()) != serie || q.value(1).isNull())
            continue;
        const qint64 n = std::llround(q.value(1).toDouble());
        if (menor == 0 || n < menor)
            menor = n;
    }
    return menor;
}

QList<TFaixaGravadaNFe> TInutilizacaoNFe::Gravadas(TDMPrincipal& principal, const QString& sModelo, const QString& sSerie)
{
    QList<TFaixaGravadaNFe> l;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                s("SELECT CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_ANO, CM_JUS_TIF, CM_TIP_AMB, CM_ENV_GOV, CM_STA_INUT "
                                  "FROM TAB_INUT_NFE WHERE CM_MOD_ELO = ? ORDER BY CM_NUM_INI, CM_COD_INUT"),
                                {sModelo.trimmed()});
    const QString serie = NumeracaoNFe::Serie(sSerie);
    while (q.next())
        if (NumeracaoNFe::Serie(q.value(0).toString()) == serie)
            l.append({std::llround(q.value(1).toDouble()), std::llround(q.value(2).toDouble()), q.value(3).toInt(),
                      q.value(4).toString(), q.value(5).toString().trimmed(), q.value(6).toString().trimmed(),
                      q.value(7).toString().trimmed() == kPedidoInutilizacaoNFe,
                      q.value(7).toString().trimmed() == kAguardaProtocoloNFe});
    return l;
}

bool TInutilizacaoNFe::confere(TFaixaInutilizacaoNFe& f, qint64& iIni, qint64& iFim)
{
    auto recusa = [this](const QString& texto) {
        m_msg.Aviso(texto, kAviso);
        return false;
    };
    if (f.sModelo.trimmed().isEmpty())
        return recusa(s("O modelo deve ser preenchido."));
    if (f.sSerie.trimmed().isEmpty())
        return recusa(s("A série deve ser preenchida."));
    bool ok = false;
    const qlonglong serie = f.sSerie.trimmed().toLongLong(&ok);
    if (!ok)
        return recusa(s("A série deve ser preenchida apenas com número."));
    // The layout's series: 0 to 999; its numbers: 1 to 999.999.999.
    if (serie < 0 || serie > kUltimaSerieInutilizacaoNFe)
        return recusa(s("A série deve ser um número de 0 a 999."));
    f.sSerie = QString::number(serie);
    if (f.sAno.trimmed().isEmpty() || numeroInutilizacaoNFe(f.sAno) <= 0)
        return recusa(s("O ano deve ser preenchido."));
    iIni = numeroInutilizacaoNFe(f.sNumIni);
    if (iIni <= 0)
        return recusa(s("O número inicial deve ser preenchido."));
    iFim = numeroInutilizacaoNFe(f.sNumFim);
    if (iFim <= 0)
        return recusa(s("O número final deve ser preenchido."));
    if (iIni > NumeracaoNFe::kUltimoNumeroNFe || iFim > NumeracaoNFe::kUltimoNumeroNFe)
        return recusa(s("Os números da inutilização vão de 1 a 999.999.999."));
    // A range that ends before it begins holds no number: told, rather than recorded as done.
    if (iFim < iIni)
        return recusa(s("O número final deve ser maior ou igual ao número inicial."));
    if (!m_bNaoEnviaGoverno && f.sJustificativa.trimmed().isEmpty())
        return recusa(s("A justificativa deve ter no mínimo 15 caracteres."));
    // The justification in the layout's characters, as the events' texts go.
    QString sRecusado;
    f.sJustificativa = TEventosNFe::TextoDoLeiaute(f.sJustificativa, sRecusado);
    if (!sRecusado.isEmpty())
        return recusa(TEventosNFe::CaractereRecusado(sRecusado));
    return true;
}

void TInutilizacaoNFe::travaNumeracao(const QString& sModelo, const QString& sSerie, const QString& sAmbiente)
{
    const QSqlDatabase db = m_p.DBAUTO();
    const QString modelo = sModelo.trimmed();
    const QString serie = NumeracaoNFe::Serie(sSerie);
    const int iAmbiente = sAmbiente.toInt();
    // The no-op update holds the row until this unit ends, as NumeracaoNFe::Gera's update does. A station
    // that changed it while this one waited leaves a conflict; asked again, the row is had.
    for (int tentativa = 0;; ++tentativa) {
        try {
            if (ExecutaComando(db,
                               s("UPDATE TAB_CTR_NUM_NFE SET CM_ULT_NUM = CM_ULT_NUM WHERE CM_MOD_ELO = ? AND CM_SER_IE = ? "
                                 "AND CM_TIP_AMB = ?"),
                               {modelo, serie, iAmbiente})
                == 1)
                return;
            // No number taken yet: the counter made here as the numbering makes it, at the last
            // number stored; another station making it first leaves a duplicate, and the loop
            // takes that one.
            const qint64 n = NumeracaoNFe::Incrementa(m_p.DBAUTO(), s("TAB_CAB_DANFE"), s("CM_NUM_NF"), modelo, serie, sAmbiente);
            if (n < 0)
                throw TErroBanco(s("Não foi possível ler a numeração da %1.").arg(modelo == QLatin1String("65") ? s("NFC-e")
                                                                                                                 : s("NF-e")));
            ExecutaComando(db,
                           s("INSERT INTO TAB_CTR_NUM_NFE (CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_ULT_NUM) VALUES (?, ?, ?, ?)"),
                           {modelo, serie, iAmbiente, n - 1});
            return;
        } catch (const TErroBanco&) {
            if (tentativa >= 4)
                throw;
        }
    }
}

int TInutilizacaoNFe::pedidoPendente(const TFaixaInutilizacaoNFe& f, qint64 iIni, qint64 iFim, const QString& sAmbiente,
                                     QString& sConflito) const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_COD_INUT, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_STA_INUT FROM TAB_INUT_NFE "
                                  "WHERE TRIM(CM_MOD_ELO) = ? AND TRIM(CM_TIP_AMB) = ? AND (CM_STA_INUT = ? OR CM_ENV_GOV = ?) "
                                  "ORDER BY CM_COD_INUT"),
                                {f.sModelo.trimmed(), sAmbiente, kPedidoInutilizacaoNFe, s("S")});
    const QString serie = NumeracaoNFe::Serie(f.sSerie);
    int k = 0;
    while (q.next()) {
        if (NumeracaoNFe::Serie(q.value(1).toString()) != serie)
            continue;
        const qint64 ini = std::llround(q.value(2).toDouble()), fim = std::llround(q.value(3).toDouble());
        if (ini > iFim || iIni > fim)
            continue;
        if (q.value(4).toString().trimmed() != kPedidoInutilizacaoNFe) {
            // Asked again, a voiding recorded would be recorded twice.
            sConflito = s("Os números de %1 a %2 já foram inutilizados na Receita e a inutilização está registrada. Nada foi "
                          "enviado.")
                            .arg(ini)
                            .arg(fim);
            return 0;
        }
        if (ini == iIni && fim == iFim)
            k = q.value(0).toInt();
        else
            sConflito = s("Os números de %1 a %2 foram pedidos à Receita para inutilização e a resposta não foi registrada. "
                          "Repita a inutilização com essa mesma faixa (de %1 a %2) para registrá-la.")
                            .arg(ini)
                            .arg(fim);
    }
    return sConflito.isEmpty() ? k : 0;
}

int TInutilizacaoNFe::registra(const TFaixaInutilizacaoNFe& f, qint64 iIni, qint64 iFim, const QString& sAmbiente)
{
    QString erro;
    const int k = m_p.InsereLinhaIncrementa(
        s("TAB_INUT_NFE"), s("CM_COD_INUT"),
        {{s("CM_MOD_ELO"), f.sModelo.trimmed()},
         {s("CM_SER_IE"), f.sSerie},
         {s("CM_NUM_INI"), iIni},
         {s("CM_NUM_FIM"), iFim},
         {s("CM_ANO"), int(numeroInutilizacaoNFe(f.sAno))},
         {s("CM_JUS_TIF"), f.sJustificativa.trimmed().left(255)},
         {s("CM_TIP_AMB"), sAmbiente},
         {s("CM_ENV_GOV"), EnvGov()},
         {s("CM_STA_INUT"), m_bNaoEnviaGoverno ? QVariant(QMetaType::fromType<QString>()) : QVariant(kPedidoInutilizacaoNFe)},
         // The station that asks is the one that keeps the answer should the database not take it.
         {s("CM_EST_INUT"), m_bNaoEnviaGoverno ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_p.NomePCImpCaixa().left(60))}},
        &erro);
    if (k <= 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o registro.") : erro);
    return k;
}

namespace {

const QString kPrefixoGuardada = QStringLiteral("inutilizacao-");

QString chaveGuardada(int iCod) { return kPrefixoGuardada + QString::number(iCod); }

QJsonObject respostaGuardada(const TFrmNovoModuloNFE::TRetornoInutilizacao& r, const QString& sModelo, const QString& sSerie,
                             qint64 iIni, qint64 iFim, const QString& sAmbiente)
{
    return {{QStringLiteral("modelo"), sModelo.trimmed()},
            {QStringLiteral("serie"), NumeracaoNFe::Serie(sSerie)},
            {QStringLiteral("ambiente"), sAmbiente},
            {QStringLiteral("inicio"), QString::number(iIni)},
            {QStringLiteral("fim"), QString::number(iFim)},
            {QStringLiteral("cStat"), r.cStat},
            {QStringLiteral("xMotivo"), r.xMotivo},
            {QStringLiteral("nProt"), r.nProt},
            {QStringLiteral("tpAmb"), r.tpAmb},
            {QStringLiteral("dhRecbto"), r.dhRecbto.toString(Qt::ISODateWithMs)},
            {QStringLiteral("xml"), r.sXmlProc}};
}

TFrmNovoModuloNFE::TRetornoInutilizacao retornoGuardado(const QJsonObject& o)
{
    TFrmNovoModuloNFE::TRetornoInutilizacao r;
    r.cStat = o.value(QStringLiteral("cStat")).toInt();
    r.xMotivo = o.value(QStringLiteral("xMotivo")).toString();
    r.nProt = o.value(QStringLiteral("nProt")).toString();
    r.tpAmb = o.value(QStringLiteral("tpAmb")).toString();
    r.dhRecbto = QDateTime::fromString(o.value(QStringLiteral("dhRecbto")).toString(), Qt::ISODateWithMs);
    r.sXmlProc = o.value(QStringLiteral("xml")).toString();
    r.bEnviado = true;
    return r;
}

// Whether the row is of the kept answer's model, series, environment and range.
bool eDaFaixa(const QVariantMap& l, const QJsonObject& o)
{
    return !l.isEmpty() && l.value(s("CM_MOD_ELO")).toString().trimmed() == o.value(QStringLiteral("modelo")).toString()
           && NumeracaoNFe::Serie(l.value(s("CM_SER_IE")).toString()) == o.value(QStringLiteral("serie")).toString()
           && l.value(s("CM_TIP_AMB")).toString().trimmed() == o.value(QStringLiteral("ambiente")).toString()
           && QString::number(std::llround(l.value(s("CM_NUM_INI")).toDouble())) == o.value(QStringLiteral("inicio")).toString()
           && QString::number(std::llround(l.value(s("CM_NUM_FIM")).toDouble())) == o.value(QStringLiteral("fim")).toString();
}

// What becomes of a kept answer: written to its request, dropped (its range holds its protocol),
// or kept (its range is nowhere recorded with its proof yet).
enum class TDestinoGuardada { Grava, Apaga, Guarda };

TDestinoGuardada destinoGuardada(const QSqlDatabase& db, int iCod, const QJsonObject& o)
{
    // The request as it stands: still waiting for its answer, or recorded by another station's
    // repeat from the "already voided" reply, which lacks the protocol.
    const QVariantMap l = Sql::PrimeiraLinha(db, s("SELECT CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_INI, CM_NUM_FIM FROM TAB_INUT_NFE "
                                                   "WHERE CM_COD_INUT = ? AND CM_STA_INUT IN (?, ?)"),
                                             {iCod, kPedidoInutilizacaoNFe, kAguardaProtocoloNFe});
    if (eDaFaixa(l, o))
        return TDestinoGuardada::Grava;
    // Dropped only once its range is recorded with a protocol: before, it is the range's only proof.
    const QList<QVariantMap> gravadas =
        Sql::Linhas(db, s("SELECT CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_INI, CM_NUM_FIM FROM TAB_INUT_NFE WHERE CM_ENV_GOV = 'S' "
                          "AND CM_STA_INUT IS NULL AND CM_NUM_PRT IS NOT NULL AND CM_NUM_INI = ? AND CM_NUM_FIM = ?"),
                    {o.value(QStringLiteral("inicio")).toString().toLongLong(), o.value(QStringLiteral("fim")).toString().toLongLong()});
    for (const QVariantMap& g : gravadas)
        if (eDaFaixa(g, o))
            return TDestinoGuardada::Apaga;
    return TDestinoGuardada::Guarda;
}

void gravaRespostaInutilizacao(const QSqlDatabase& db, int iCod, const TFrmNovoModuloNFE::TRetornoInutilizacao& r)
{
    // The authority's answer cannot be asked for again as it was: a dropped connection only delays it.
    TUnitOfWork::GravaAtravesDoCorte(db, [&] {
        // The authority's receipt time on the fiscal clock: the day and month the books give the voiding.
        const QDateTime recebido = zvAuxiliar::HoraFiscalEscrita(RelogioFiscal::UFEmpresa(db), r.dhRecbto);
        const bool bData = recebido.isValid();
        Sql::Consulta(db,
                      s("UPDATE TAB_INUT_NFE SET CM_DAT_PRT = ?, CM_HOR_PRT = ?, CM_NUM_PRT = ?, CM_XML_INUT = ?, CM_STA_INUT = ? "
                        "WHERE CM_COD_INUT = ? AND CM_STA_INUT IN (?, ?)"),
                      {bData ? QVariant(recebido.date()) : QVariant(QMetaType::fromType<QDate>()),
                       bData ? QVariant(recebido.time()) : QVariant(QMetaType::fromType<QTime>()),
                       r.nProt.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(r.nProt.left(15)),
                       r.sXmlProc.toUtf8(),
                       // "Already voided" holds no protocol: the range waits for the answer kept by
                       // the station that asked first.
                       r.nProt.isEmpty() ? QVariant(kAguardaProtocoloNFe) : QVariant(QMetaType::fromType<QString>()), iCod,
                       kPedidoInutilizacaoNFe, kAguardaProtocoloNFe});
    });
}

// The answer kept under sChave written to the request iCod, then dropped; one whose range is
// recorded with a protocol meanwhile is dropped unwritten, and one whose range lacks it stays kept.
// The answer written; none otherwise.
std::optional<QJsonObject> registraGuardadaInutilizacao(const QSqlDatabase& db, int iCod, const QString& sChave)
{
    const std::optional<QJsonObject> o = RespostasGuardadas::Le(sChave);
    if (!o)
        return std::nullopt;
    switch (destinoGuardada(db, iCod, *o)) {
    case TDestinoGuardada::Apaga:
        RespostasGuardadas::Apaga(sChave);
        return std::nullopt;
    case TDestinoGuardada::Guarda:
        return std::nullopt;
    case TDestinoGuardada::Grava:
        break;
    }
    gravaRespostaInutilizacao(db, iCod, retornoGuardado(*o));
    RespostasGuardadas::Apaga(sChave);
    return o;
}

// Whether this computer may keep answers not written yet: unknown at the start, so the first good
// write looks once; set again whenever one is kept.
std::atomic<bool> g_bGuardadasInutilizacao{true};

} // namespace

void TInutilizacaoNFe::registraResposta(int iCod) { gravaRespostaInutilizacao(m_p.DBAUTO(), iCod, pModulo->InutRetorno); }

bool TInutilizacaoNFe::registraGuardada(int iCod)
{
    return registraGuardadaInutilizacao(m_p.DBAUTO(), iCod, chaveGuardada(iCod)).has_value();
}

int TInutilizacaoNFe::RegistraGuardadas(TDMPrincipal& principal, IMensagens& msg)
{
    int n = 0;
    const QStringList chaves = RespostasGuardadas::Chaves(kPrefixoGuardada);
    if (chaves.isEmpty())
        g_bGuardadasInutilizacao = false;
    for (const QString& chave : chaves) {
        bool ok = false;
        const int iCod = chave.mid(kPrefixoGuardada.size()).toInt(&ok);
        if (!ok)
            continue;
        std::optional<QJsonObject> o;
        try {
            o = registraGuardadaInutilizacao(principal.DBAUTO(), iCod, chave);
        } catch (const TErroBanco&) {
            return n; // the database still away: the answers wait for the next time
        }
        if (!o)
            continue;
        ++n;
        msg.Aviso(s("A inutilização dos números de %1 a %2 (modelo %3, série %4), que a Receita tinha feito e que não pôde ser "
                    "registrada na hora, foi registrada agora com o protocolo %5.")
                      .arg(o->value(QStringLiteral("inicio")).toString(), o->value(QStringLiteral("fim")).toString(),
                           o->value(QStringLiteral("modelo")).toString(), o->value(QStringLiteral("serie")).toString(),
                           o->value(QStringLiteral("nProt")).toString()),
                  kAviso);
    }
    return n;
}

void TInutilizacaoNFe::RegistraGuardadasAoGravar(TDMPrincipal& principal)
{
    const QPointer<TDMPrincipal> p(&principal);
    const QString sConexao = principal.DBAUTO().connectionName();
    ObservadorConfirmacao::Define([p, sConexao](const QSqlDatabase& db) {
        if (!g_bGuardadasInutilizacao || !p || db.connectionName() != sConexao || QThread::currentThread() != p->thread())
            return;
        RegistraGuardadas(*p, p->Mensagens());
    });
}

void TInutilizacaoNFe::desfazPedido(int iCod)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork::GravaAtravesDoCorte(db, [&] {
        Sql::Consulta(db, s("DELETE FROM TAB_INUT_NFE WHERE CM_COD_INUT = ? AND CM_STA_INUT = ?"), {iCod, kPedidoInutilizacaoNFe});
    });
}

bool TInutilizacaoNFe::Inutiliza(TFaixaInutilizacaoNFe& f)
{
    qint64 iIni = 0, iFim = 0;
    if (!confere(f, iIni, iFim))
        return false;
    if (!m_bNaoEnviaGoverno && !pModulo) {
        m_msg.Aviso(s("O módulo de NF-e não está carregado: a inutilização não foi enviada."), kAviso);
        return false;
    }
    const QString amb = Ambiente(f.sModelo);
    const QString sNota = f.sModelo.trimmed() == QLatin1String("65") ? s("NFC-e") : s("NF-e");
    // A state that closed its voiding service answers every request with a refusal: none is made.
    if (!m_bNaoEnviaGoverno) {
        // The company's state is read from the database: a lost connection is told as the
        // reservation below tells it, nothing asked nor kept.
        QString uf;
        try {
            uf = RelogioFiscal::UFEmpresa(m_p.DBAUTO()).trimmed().toUpper();
        } catch (const TErroBanco& e) {
            m_msg.Aviso(TUnitOfWork::ConexaoPerdida(e) ? e.Mensagem() : s("Não foi possível ler o estado da empresa. Tente novamente.\n") + e.Mensagem(),
                        kAviso);
            return false;
        }
        const QString sRegra = kRegraInutilizacaoEncerrada + uf.toLower();
        const QString sDocumento = f.sModelo.trimmed() == QLatin1String("65") ? QStringLiteral("NFCe") : QStringLiteral("NFe");
        const QDate hoje = RelogioFiscal::Hoje(m_p);
        if (!uf.isEmpty() && Calendario::EmVigor(sRegra, sDocumento, hoje)) {
            const std::optional<Calendario::TVigencia> v = Calendario::Vigencia(sRegra, sDocumento, hoje);
            m_msg.Aviso(s("A SEFAZ de %1 não faz mais inutilização de numeração de %2 desde %3 (%4). O pedido não foi "
                          "enviado e nada foi gravado.")
                            .arg(uf, sNota, v->dDe.toString(QStringLiteral("dd/MM/yyyy")),
                                 Calendario::Ato(sRegra, sDocumento, hoje)),
                        kAviso);
            return false;
        }
    }

    // The range recorded under the numbering's lock, in the program's mode for good, in the
    // authority's as a request before it is asked: from its commit on no station takes its numbers,
    // whatever the authority answers and whatever becomes of the connection meanwhile.
    int k = 0;
    bool bRepete = false;
    try {
        if (!m_bNaoEnviaGoverno) {
            QString sConflito;
            k = pedidoPendente(f, iIni, iFim, amb, sConflito);
            bRepete = k > 0;
            if (!sConflito.isEmpty()) {
                m_msg.Aviso(sConflito, kAviso);
                return false;
            }
        }
        if (k == 0) {
            TUnitOfWork uow(m_p.DBAUTO());
            travaNumeracao(f.sModelo, f.sSerie, amb);
            const qint64 usado = NumeroUsado(f.sModelo, f.sSerie, amb, iIni, iFim);
            if (usado > 0) {
                m_msg.Aviso(s("O número %1 já foi utilizado por uma %2 da série %3 e não pode ser inutilizado. Nada foi "
                              "enviado nem gravado.")
                                .arg(usado)
                                .arg(sNota, f.sSerie),
                            kAviso);
                return false;
            }
            k = registra(f, iIni, iFim, amb);
            uow.Confirma();
        }
    } catch (const TErroBanco& e) {
        // The lost connection says by itself that nothing was kept and to repeat.
        m_msg.Aviso(TUnitOfWork::ConexaoPerdida(e) ? e.Mensagem() : s("Não foi possível salvar o registro. Tente novamente.\n") + e.Mensagem(),
                    kAviso);
        return false;
    }
    if (m_bNaoEnviaGoverno) {
        iCodInut = k;
        m_msg.Aviso(s("Número alterado com sucesso."), kAviso);
        return true;
    }
    // The authority's answer this computer kept when the database could not take it: written
    // now, never asked again (the repeat would only get "mesma faixa" without the protocol).
    if (bRepete) {
        try {
            if (registraGuardada(k)) {
                iCodInut = k;
                m_msg.Aviso(s("A Receita já tinha inutilizado essa faixa; a resposta guardada neste computador foi registrada. "
                              "Inutilização registrada com sucesso."),
                            kAviso);
                return true;
            }
        } catch (const TErroBanco& e) {
            m_msg.Aviso(s("Não foi possível registrar a inutilização no banco de dados: %1\nA resposta da Receita continua guardada "
                          "neste computador; repita quando a conexão voltar.")
                            .arg(e.Mensagem()),
                        kAviso);
            return false;
        }
    }

    std::optional<TRetornoAdiadoInutilizacaoNFe> adiado;
    const std::function<void(TFrmMsgRetornoNFE&)> exibe = pModulo->ExibeRetorno;
    pModulo->ExibeRetorno = [&adiado](TFrmMsgRetornoNFE& j) {
        adiado = TRetornoAdiadoInutilizacaoNFe{j.Titulo(), j.Envio(), j.Retorno(), j.Paineis()};
    };
    bool bInutilizada = false;
    {
        auto devolve = qScopeGuard([this, &exibe] { pModulo->ExibeRetorno = exibe; });
        try {
            bInutilizada = pModulo->InutNFE(f.sModelo.trimmed(), f.sSerie, f.sAno.trimmed(), QString::number(iIni),
                                            QString::number(iFim), f.sJustificativa.trimmed());
        } catch (const std::exception& e) {
            pModulo->InutRetorno = {};
            pModulo->InutRetorno.bEnviado = true;
            pModulo->InutRetorno.sErro = QString::fromUtf8(e.what());
        }
    }
    const TFrmNovoModuloNFE::TRetornoInutilizacao r = pModulo->InutRetorno;
    const QString sFaixa = s("de %1 a %2").arg(iIni).arg(iFim);
    // "A number of the range is voided already" answers for this range only when it repeats the
    // request whose answer was lost; a new range meeting another voiding is refused by it.
    if (r.cStat == 256 && !bRepete)
        bInutilizada = false;
    if (!bInutilizada) {
        if (r.cStat == 0 && r.bEnviado) {
            // The authority may have voided it: the range stays taken until a repeat records the answer.
            m_msg.Aviso(s("A Receita não respondeu à inutilização dos números %1 (%2). Esses números ficam reservados e não "
                          "serão usados em nenhuma %3. Repita a inutilização dessa mesma faixa para registrar a resposta.")
                            .arg(sFaixa, r.sErro, sNota),
                        kAviso);
            return false;
        }
        if (bRepete) {
            // The request before may still be the authority's voiding: its numbers stay reserved.
            m_msg.Aviso(s("A inutilização dos números %1 não foi realizada agora: %2\nUm pedido anterior dessa faixa ficou sem "
                          "resposta registrada, por isso os números continuam reservados e não serão usados em nenhuma %3. "
                          "Repita a inutilização dessa mesma faixa depois.")
                            .arg(sFaixa, r.cStat ? r.xMotivo : r.sErro, sNota),
                        kAviso);
            return false;
        }
        // Refused for certain, or never sent: the numbers are free again. A row the server does
        // not let go now only keeps them reserved until the range is asked again.
        try {
            desfazPedido(k);
        } catch (const TErroBanco&) {
        }
        m_msg.Erro(r.cStat ? (r.xMotivo.isEmpty() ? s("A inutilização não foi realizada.") : r.xMotivo) : r.sErro);
        return false;
    }
    // Kept on this computer before the database is asked: a server away past the wait loses
    // nothing of the answer.
    const bool bGuardada = RespostasGuardadas::Guarda(chaveGuardada(k), respostaGuardada(r, f.sModelo, f.sSerie, iIni, iFim, amb));
    if (bGuardada)
        g_bGuardadasInutilizacao = true;
    try {
        registraResposta(k);
    } catch (const TErroBanco& e) {
        m_msg.Aviso(s("A Receita inutilizou os números %1, mas não foi possível registrar a resposta no banco de dados: %2\n"
                      "Os números continuam reservados. ")
                            .arg(sFaixa, e.Mensagem())
                        + (bGuardada ? s("A resposta da Receita ficou guardada neste computador e será registrada quando a conexão "
                                         "voltar: ao abrir o programa ou ao repetir a inutilização dessa mesma faixa.")
                                     : s("Quando a conexão voltar, repita a inutilização dessa mesma faixa para registrá-la.")),
                    kAviso);
        return false;
    }
    RespostasGuardadas::Apaga(chaveGuardada(k));
    iCodInut = k;
    if (adiado) {
        TFrmMsgRetornoNFE janela;
        janela.SetTitulo(adiado->sTitulo);
        janela.CarregaEnvio(adiado->sEnvio);
        janela.CarregaRetorno(adiado->sRetorno);
        for (const QString& p : adiado->paineis)
            janela.CriaPainel(p);
        pModulo->MostraRetorno(janela);
    }
    if (r.cStat == 102 || !r.nProt.isEmpty()) {
        m_msg.Aviso(r.cStat == 102 ? s("Inutilização realizada com sucesso.")
                                   : s("Essa faixa já estava inutilizada na Receita. Inutilização registrada com sucesso."),
                    kAviso);
        return true;
    }
    // "Already voided" without the protocol: the station that asked first may keep it.
    QString sEstacao;
    try {
        sEstacao = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_EST_INUT FROM TAB_INUT_NFE WHERE CM_COD_INUT = ?"), {k}).toString().trimmed();
    } catch (const TErroBanco&) {
    }
    const bool bOutra = !sEstacao.isEmpty() && sEstacao != m_p.NomePCImpCaixa().left(60);
    m_msg.Aviso(s("Essa faixa já estava inutilizada na Receita. Inutilização registrada, aguardando o protocolo da Receita: ")
                    + (bOutra ? s("se a resposta do primeiro pedido ficou guardada no computador %1, ela será registrada quando esse "
                                  "computador gravar no banco de dados.")
                                    .arg(sEstacao)
                              : s("a resposta do primeiro pedido não chegou a este computador.")),
                kAviso);
    return true;
}
