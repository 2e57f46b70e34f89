#include "fiscal/nfse/PrepNFSeSP.h"

#include "fiscal/nfse/comum/TomadorRpsNFSe.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/AliquotasNFSe.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/NFse_SP.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"
#include "fiscal/nfse/comum/NumeraRps.h"
#include "taxes/TransicaoTributos.h"

#include <QDialog>
#include <QSqlRecord>
#include <QUrl>

#include <cmath>

namespace {

QVariantMap linha(TDMPrincipal& p, const QString& sql, const QVariantList& v)
{
    QVariantMap m;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, v);
    if (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), r.value(i));
    }
    return m;
}

QString txt(const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)).toString().trimmed(); }
double num(const QVariantMap& m, const char* c) { return m.value(QLatin1String(c)).toDouble(); }
double arred(double v) { return std::round(v * 100.0) / 100.0; }

// A federal withholding as every family's RPS takes it: on what is paid (the services this RPS
// states, the order's discount already out of them) and only from a taker that withholds.
double retencaoSP(double dPago, double pAliq, bool bRetem)
{
    return ValoresPagosNFSe::Retencao(TCentavos::DeReais(dPago), pAliq, bRetem).Reais();
}

const QString kEmitidaSP = TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Emitido);
const QString kEnviadaSP = TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Enviado);
const QString kPreparadaSP = TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Preparado);

// The columns the window edits and Salva writes.
const char* const kEditaveis[] = {"CM_SER_IE",  "CM_TIP_RPS", "CM_STA_TUS_RPS", "CM_TIP_TRIB",   "CM_VAL_SV",     "CM_VAL_DEDU",
                                  "CM_VAL_PIS", "CM_VAL_COFINS", "CM_VAL_INSS", "CM_VAL_IR",      "CM_VAL_CSLL",   "CM_COD_SV",
                                  "CM_ALQ_SV",  "CM_ISS_RET", "CM_DISCR_SV",    "CM_POR_CNT_TRIB", "CM_FONTE_TRIB", "CM_VALOR_TRIB"};

QString semEComercial(QString t)
{
    t.remove(QLatin1Char('&'));
    return t;
}

} // namespace

TPrepNFSeSP::TPrepNFSeSP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens), m_cliente(std::make_unique<TFrmNFse_SP>(principal, janelas, mensagens))
{
    AbrePagina = [this](const QString& sURL) { Janelas::AbreModal(s("TFrmImpNFSE"), m_p, nullptr, {{"sURL", sURL}}); };
    const QVariantMap aut = linha(m_p, s("SELECT FIRST 1 CM_CNPJ, CM_INS_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"), {});
    const QVariantMap cfg = linha(m_p, s("SELECT CM_TIP_CERT, CM_THU_PRT, CM_SENHA_CERT FROM TAB_CFG_NFSE WHERE CM_COD_CFG_NFSE = 1"), {});
    m_cliente->sCNPJEmpresa = Texto::LimpaString(txt(aut, "CM_CNPJ")).trimmed();
    m_cliente->sIMEmpresa = Texto::LimpaString(txt(aut, "CM_INS_MUN")).trimmed();
    m_cliente->bCertA3 = txt(cfg, "CM_TIP_CERT") != QLatin1String("A1");
    m_cliente->sThumbPrint = txt(cfg, "CM_THU_PRT");
    m_cliente->senhaCertificado = Instalacao::Decifra(txt(cfg, "CM_SENHA_CERT")).toUtf8();
}

TPrepNFSeSP::~TPrepNFSeSP() = default;

IMensagens& TPrepNFSeSP::msg() { return m_msg ? *m_msg : m_p.Mensagens(); }

int TPrepNFSeSP::Abre(int iCodRps)
{
    if (iCodRps <= 0)
        iCodRps = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_RPS_NFSE FROM TAB_CAD_NFSE WHERE CM_COD_OS = ? "
                                                "ORDER BY CM_COD_RPS_NFSE DESC"),
                                {iCodOs})
                      .toInt();
    if (iCodRps <= 0)
        iCodRps = NovoRps();
    return iCodRps > 0 && Carrega(iCodRps) ? iCodRps : -1;
}

int TPrepNFSeSP::NovoRps()
{
    const QVariantMap cfg = linha(m_p, s("SELECT * FROM TAB_CFG_NFSE WHERE CM_COD_CFG_NFSE = 1"), {});
    const QVariantMap cli = linha(m_p, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    QString sDesc = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        sDesc += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(s("dd/MM/yyyy"));
    const bool bJuridica = txt(cli, "CM_PES_SOA") == QLatin1String("J");
    QVariantMap v;
    v.insert(s("CM_SER_IE"), txt(cfg, "CM_SER_IE"));
    v.insert(s("CM_TIP_RPS"), txt(cfg, "CM_TIP_RPS"));
    v.insert(s("CM_TIP_TRIB"), txt(cfg, "CM_TIP_TRIB"));
    v.insert(s("CM_OPI_SIM_PLES"), cfg.value(s("CM_OPI_SIM_PLES")));
    v.insert(s("CM_STA_TUS_RPS"), s("N"));
    v.insert(s("CM_VAL_SV"), dTotSv);
    v.insert(s("CM_VAL_DEDU"), 0.0);
    // No PIS nor COFINS withheld from their extinction.
    const QDate dHoje = m_p.DataServidor();
    const bool bRetem = ValoresPagosNFSe::TomadorRetem(txt(cli, "CM_CNPJ_CLI"), txt(cli, "CM_UF_CLI"));
    v.insert(s("CM_VAL_PIS"), retencaoSP(dTotSv, TransicaoTributos::AliquotaPisCofins(num(cfg, "CM_ALQ_PIS"), dHoje, s("NFSe")), bRetem));
    v.insert(s("CM_VAL_COFINS"),
             retencaoSP(dTotSv, TransicaoTributos::AliquotaPisCofins(num(cfg, "CM_ALQ_COFINS"), dHoje, s("NFSe")), bRetem));
    v.insert(s("CM_VAL_INSS"), retencaoSP(dTotSv, num(cfg, "CM_ALQ_INSS"), bRetem));
    v.insert(s("CM_VAL_IR"), retencaoSP(dTotSv, num(cfg, "CM_ALQ_IR"), bRetem));
    v.insert(s("CM_VAL_CSLL"), retencaoSP(dTotSv, num(cfg, "CM_ALQ_CSLL"), bRetem));
    v.insert(s("CM_COD_SV"), txt(cfg, "CM_COD_SV"));
    v.insert(s("CM_ALQ_SV"), num(cfg, "CM_ALQ_SV"));
    v.insert(s("CM_ISS_RET"), s("false"));
    v.insert(s("CM_CNPJ_CLI"), Texto::LimpaString(txt(cli, "CM_CNPJ_CLI")).trimmed().left(20));
    v.insert(s("CM_FONTE_TRIB"), txt(cfg, "CM_FONTE_TRIB"));
    v.insert(s("CM_POR_CNT_TRIB"), num(cfg, "CM_POR_CNT_TRIB"));
    v.insert(s("CM_VALOR_TRIB"), arred(num(cfg, "CM_POR_CNT_TRIB") * dTotSv / 100));
    v.insert(s("CM_IM_CLI"), bJuridica ? Texto::LimpaString(txt(cli, "CM_CCM_CLI")).left(15) : QString());
    v.insert(s("CM_IE_CLI"), bJuridica ? Texto::LimpaString(txt(cli, "CM_IE_CLI")).left(20) : QString());
    v.insert(s("CM_RAZ_SOC"), semEComercial(txt(cli, "CM_RAZ_SOC")).left(200));
    v.insert(s("CM_DISCR_SV"), sDesc.left(2000));
    v.insert(s("CM_TIP_END"), txt(cli, "CM_TIP_END").left(5));
    v.insert(s("CM_END_CLI"), txt(cli, "CM_LGR_DRO").left(150));
    v.insert(s("CM_NUM_END"), txt(cli, "CM_NUM_END").left(10));
    v.insert(s("CM_CMPL_END"), txt(cli, "CM_COM_PLE").left(30));
    v.insert(s("CM_BAI_CLI"), txt(cli, "CM_BAI_CLI").left(70));
    v.insert(s("CM_CID_CLI"), txt(cli, "CM_CID_CLI").left(70));
    v.insert(s("CM_COD_MUN"), txt(cli, "CM_COD_MUN").left(10));
    v.insert(s("CM_UF_CLI"), txt(cli, "CM_UF_CLI").left(2));
    v.insert(s("CM_CEP_CLI"), Texto::LimpaString(txt(cli, "CM_CEP_CLI")).left(10));
    v.insert(s("CM_COD_OS"), iCodOs);
    v.insert(s("CM_COD_CLI"), iCodCli);
    v.insert(s("CM_STA_TUS"), kPreparadaSP);
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    QString sErro;
    const int iCod = m_p.InsereLinhaIncrementa(s("TAB_CAD_NFSE"), s("CM_COD_RPS_NFSE"), v, &sErro);
    if (iCod <= 0) {
        msg().Aviso(s("Não foi possível salvar o registro. Tente novamente.") + (sErro.isEmpty() ? QString() : s("\n") + sErro), kAviso);
        return -1;
    }
    u.Confirma();
    return iCod;
}

bool TPrepNFSeSP::Carrega(int iCodRps)
{
    m_rps = linha(m_p, s("SELECT * FROM TAB_CAD_NFSE WHERE CM_COD_RPS_NFSE = ?"), {iCodRps});
    m_original = m_rps;
    m_bEditando = false;
    m_iCodRps = m_rps.isEmpty() ? -1 : iCodRps;
    if (m_iCodRps > 0 && dTotSv <= 0)
        dTotSv = m_rps.value(s("CM_VAL_SV")).toDouble();
    return m_iCodRps > 0;
}

void TPrepNFSeSP::Altera(const QString& sCampo, const QVariant& valor)
{
    if (m_rps.value(sCampo) == valor)
        return;
    m_rps.insert(sCampo, valor);
    m_bEditando = true;
}

bool TPrepNFSeSP::Salva()
{
    if (!m_bEditando || m_iCodRps <= 0)
        return true;
    QStringList sets, colunas;
    QVariantList v;
    for (const char* c : kEditaveis) {
        sets << s("%1 = ?").arg(QLatin1String(c));
        v << m_rps.value(QLatin1String(c));
        colunas << QLatin1String(c);
    }
    if (const QString r = AliquotasNFSe::RecusaDaLinha(m_rps, colunas); !r.isEmpty()) {
        msg().Aviso(r, kAviso);
        return false;
    }
    v << m_iCodRps << kPreparadaSP;
    QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        // Only a prepared RPS changes: one sent (here or at another station) may be held by the
        // city as it was sent, and an issued one is the city's.
        const int n = ExecutaComando(db, s("UPDATE TAB_CAD_NFSE SET %1 WHERE CM_COD_RPS_NFSE = ? AND CM_STA_TUS = ?").arg(sets.join(s(", "))), v);
        if (n != 1) {
            const bool enviado = DesfechoEnvioNFSe::Enviado(db, TabelasRpsNFSe::kSaoPaulo, m_iCodRps);
            msg().Aviso(enviado ? DesfechoEnvioNFSe::kNaoAltera : MudancaRpsNFSe::kAlteradoEmOutra, kAviso);
            Carrega(m_iCodRps);
            return false;
        }
        u.Confirma();
    } catch (const TErroBanco& e) {
        msg().Erro(e.Mensagem());
        return false;
    }
    return Carrega(m_iCodRps);
}

void TPrepNFSeSP::Cancela() { Carrega(m_iCodRps); }

bool TPrepNFSeSP::Recalcular(const QString& sPIS, const QString& sCOFINS, const QString& sINSS, const QString& sIR,
                             const QString& sCSLL, const QString& sPercTrib, const QString& sTotal)
{
    const struct {
        const QString& texto;
        const char* erro;
    } itens[] = {{sPIS, "Valor da aliquota do PIS incorreto."},       {sCOFINS, "Valor da aliquota do COFINS incorreto."},
                 {sINSS, "Valor da aliquota do INSS incorreto."},     {sIR, "Valor da aliquota do IR incorreto."},
                 {sCSLL, "Valor da aliquota do CSLL incorreto."},     {sPercTrib, "Valor aproximado de tributos incorreto."},
                 {sTotal, "Valor total do serviço está incorreto."}};
    double v[7] = {};
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        ok = Texto::LeNumero(itens[i].texto, v[i]);
        if (!ok || !std::isfinite(v[i])) {
            msg().Informacao(QString::fromUtf8(itens[i].erro), kInformacao);
            return false;
        }
    }
    // The rates as the settings hold theirs (the columns' rule and names), judged on the text as
    // typed; then the approximate taxes' percentage.
    const QVariantMap taxas = {{s("CM_ALQ_PIS"), sPIS},
                               {s("CM_ALQ_COFINS"), sCOFINS},
                               {s("CM_ALQ_INSS"), sINSS},
                               {s("CM_ALQ_IR"), sIR},
                               {s("CM_ALQ_CSLL"), sCSLL}};
    QString recusa = AliquotasNFSe::RecusaDaLinha(taxas, taxas.keys());
    if (recusa.isEmpty())
        recusa = AliquotasNFSe::Recusa(s("Percentual aproximado dos tributos"), sPercTrib, TTipoAliquotaNFSe::Percentual);
    if (!recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return false;
    }
    dTotSv = v[6];
    Altera(s("CM_VAL_SV"), dTotSv);
    const char* const cols[] = {"CM_VAL_PIS", "CM_VAL_COFINS", "CM_VAL_INSS", "CM_VAL_IR", "CM_VAL_CSLL"};
    // A typed PIS or COFINS rate withholds nothing from their extinction (the RPS's day, today until it has one).
    const QDate dRps = Campo(s("CM_DAT_EMI")).toDate().isValid() ? Campo(s("CM_DAT_EMI")).toDate() : m_p.DataServidor();
    for (int i = 0; i < 2; ++i)
        v[i] = TransicaoTributos::AliquotaPisCofins(v[i], dRps, s("NFSe"));
    const bool bRetem = ValoresPagosNFSe::TomadorRetem(Campo(s("CM_CNPJ_CLI")).toString(), Campo(s("CM_UF_CLI")).toString());
    for (int i = 0; i < 5; ++i)
        Altera(QLatin1String(cols[i]), retencaoSP(dTotSv, v[i], bRetem));
    Altera(s("CM_POR_CNT_TRIB"), v[5]);
    Altera(s("CM_VALOR_TRIB"), arred(v[5] * dTotSv / 100));
    return true;
}

QString TPrepNFSeSP::CarregaDescricao()
{
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    QString t = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        t += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(s("dd/MM/yyyy"));
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_QTD_SV, CM_DES_SOS, CM_VAL_TOT FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"),
                                {iCodOs});
    int i = 0;
    while (q.next()) {
        ++i;
        if (t.trimmed().size() >= 2000)
            continue;
        t += (i == 1 ? s("\r") : s(", ")) + Texto::FormatFloat(s("#.##"), q.value(0).toDouble()) + s(" - ") + q.value(1).toString().trimmed()
             + s(" ") + Texto::FormatFloat(s("0.00"), q.value(2).toDouble());
    }
    t = t.left(2000);
    Altera(s("CM_DISCR_SV"), t);
    return t;
}

QString TPrepNFSeSP::BuscaRetorno(const QString& sRetorno, const QString& sBusca)
{
    const qsizetype p = sRetorno.indexOf(sBusca);
    if (p < 0)
        return QString();
    QString r = sRetorno.mid(p);
    const qsizetype dp = r.indexOf(QLatin1Char(':'));
    r = dp < 0 ? QString() : r.mid(dp + 1);
    const qsizetype pv = r.indexOf(QLatin1Char(';'));
    return pv < 0 ? QString() : r.left(pv);
}

QString TPrepNFSeSP::ConfereTomador(QString& sEmail) const
{
    const QVariantMap cli = linha(m_p, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    const QString doc = Texto::LimpaString(txt(cli, "CM_CNPJ_CLI")).trimmed();
    if (const QString recusa = TomadorRpsNFSe::RecusaDocumento(doc); !recusa.isEmpty())
        return recusa;
    if (const QString recusa = CnpjNFSe::Recusa(doc, s("do tomador")); !recusa.isEmpty())
        return recusa;
    QString l;
    const auto falta = [&](const char* c, const char* linhaFalta) {
        if (txt(cli, c).isEmpty())
            l += QString::fromUtf8(linhaFalta);
    };
    if (semEComercial(txt(cli, "CM_RAZ_SOC")).trimmed().isEmpty())
        l += s("- Razão Social/Nome\r");
    falta("CM_TIP_END", "- Tipo do endereço\r");
    falta("CM_LGR_DRO", "- Endereço\r");
    falta("CM_NUM_END", "- Número do endereço\r");
    falta("CM_BAI_CLI", "- Bairro\r");
    falta("CM_UF_CLI", "- UF\r");
    falta("CM_COD_MUN", "- Reselecionar Município x UF\r");
    falta("CM_CEP_CLI", "- CEP\r");
    sEmail = !txt(cli, "CM_MAIL_CLI").isEmpty() ? txt(cli, "CM_MAIL_CLI") : txt(cli, "CM_MAIL_SPED");
    if (sEmail.isEmpty())
        l += s("- E-mail do Cliente (e-mail ou e-mail SPED)\r");
    if (doc.isEmpty())
        l += s("- CNPJ/CPF\r");
    return l.isEmpty() ? QString() : s("Necessário informar/corrigir os seguintes dados do Cliente.\r") + l;
}

TRpsSP TPrepNFSeSP::MontaRps(bool bConsumidor, const QString& sEmail) const
{
    const QVariantMap cfg = linha(m_p, s("SELECT * FROM TAB_CFG_NFSE WHERE CM_COD_CFG_NFSE = 1"), {});
    const QVariantMap cli = linha(m_p, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    const auto valor = [&](const char* c) { return Texto::ValorParaNFSe(num(m_rps, c)); };
    TRpsSP r;
    r.sSerie = txt(cfg, "CM_SER_IE");
    r.sNumRPS = QString::number(txt(m_rps, "CM_NUM_RPS").toLongLong());
    r.sTipoRPS = txt(cfg, "CM_TIP_RPS");
    r.sStatusRPS = txt(m_rps, "CM_STA_TUS_RPS");
    r.sTipoTribRPS = txt(m_rps, "CM_TIP_TRIB");
    r.sValorSV = valor("CM_VAL_SV");
    r.sValorDedu = valor("CM_VAL_DEDU");
    r.sValorPIS = valor("CM_VAL_PIS");
    r.sValorCOFINS = valor("CM_VAL_COFINS");
    r.sValorINSS = valor("CM_VAL_INSS");
    r.sValorIR = valor("CM_VAL_IR");
    r.sValorCSLL = valor("CM_VAL_CSLL");
    r.sValorAproxTrib = valor("CM_VALOR_TRIB");
    r.sPorcTrib = Texto::PercentualParaNFSe(num(m_rps, "CM_POR_CNT_TRIB") / 100);
    r.sFontTrib = txt(m_rps, "CM_FONTE_TRIB");
    r.sCodSV = txt(cfg, "CM_COD_SV");
    // The RPS's own rate (the settings' one it was made with, or the one typed over it), as the
    // city's fraction.
    r.sAlqSV = TFrmNFse_SP::AliquotaServicos(num(m_rps, "CM_ALQ_SV"));
    r.sISSRet = txt(m_rps, "CM_ISS_RET");
    r.sCNPJCli = Texto::LimpaString(txt(cli, "CM_CNPJ_CLI")).trimmed();
    r.sIMCli = Texto::LimpaString(txt(cli, "CM_CCM_CLI")).trimmed();
    r.sIECli = Texto::LimpaString(txt(cli, "CM_IE_CLI")).trimmed();
    r.sEmailCli = sEmail;
    QString nome = txt(cli, "CM_RAZ_SOC");
    for (const char* c : {"&", "º", "ª"})
        nome.remove(QString::fromUtf8(c));
    r.sRazSocCli = nome;
    // A colon often sits between a label and its value ("PLACA:ABC1D23"): a blank keeps them apart.
    QString d = Texto::DoisPontosNFSe(txt(m_rps, "CM_DISCR_SV"));
    for (const char* c : {"&", ";", "\n"})
        d.remove(QString::fromUtf8(c));
    d.replace(QLatin1Char('\r'), s(", "));
    for (const char* c : {"º", "ª"})
        d.remove(QString::fromUtf8(c));
    r.sDiscrim = d;
    r.sTipoEnd = txt(cli, "CM_TIP_END");
    r.sEnd = txt(cli, "CM_LGR_DRO");
    r.sNumEnd = txt(cli, "CM_NUM_END");
    r.sComple = txt(cli, "CM_COM_PLE");
    r.sBai = txt(cli, "CM_BAI_CLI");
    r.sCid = txt(cli, "CM_COD_MUN");
    r.sUF = txt(cli, "CM_UF_CLI");
    r.sCEP = Texto::LimpaString(txt(cli, "CM_CEP_CLI"));
    r.bConsumidor = bConsumidor;
    return r;
}

QString TPrepNFSeSP::EnderecoImpressao() const
{
    const QUrl servico(TFrmNFse_SP::Servico());
    QUrl u;
    u.setScheme(s("https"));
    u.setHost(servico.host());
    if (servico.port() > 0)
        u.setPort(servico.port());
    u.setPath(s("/contribuinte/notaprint.aspx"));
    u.setQuery(s("ccm=%1&nf=%2&cod=%3")
                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_cliente->sIMEmpresa)),
                        QString::fromLatin1(QUrl::toPercentEncoding(txt(m_rps, "CM_NUM_NFE"))),
                        QString::fromLatin1(QUrl::toPercentEncoding(txt(m_rps, "CM_COD_VRF")))));
    return u.toString();
}

bool TPrepNFSeSP::consulta() { return ConsultaNaCidade(s("Não foi possível consultar a NFS-e. Tente emitir novamente.")); }

bool TPrepNFSeSP::ConsultaNaCidade(const QString& sFalha, bool bGrava)
{
    if (!m_cliente->ConsultaNFE(txt(m_rps, "CM_SER_IE"), txt(m_rps, "CM_NUM_RPS"))) {
        if (m_cliente->NotaCancelada()) {
            // Cancelled at the city (its portal, another program): the RPS is cancelled here too,
            // never issued, and its order keeps no number of it.
            const QString sNum = BuscaRetorno(m_cliente->sRetornoNFSE, s("NUMNFSE"));
            const QString sCod = BuscaRetorno(m_cliente->sRetornoNFSE, s("CODVERIF"));
            MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kSaoPaulo, m_iCodRps, TTransicaoRpsNFSe::Cancelamento,
                                          {s("CM_COD_VRF = ?"), s("CM_NUM_NFE = ?")}, {sCod.left(10), sNum.left(10)});
            TUnitOfWork::ReleAposConfirmar([this] { Carrega(m_iCodRps); }, msg(), s("A NFS-e foi gravada como cancelada."));
            msg().Aviso(s("A NFS-e nº ") + sNum + s(" deste RPS está cancelada na prefeitura: o RPS foi marcado como cancelado."), kAviso);
            return false;
        }
        msg().Aviso(sFalha, kAviso);
        return false;
    }
    if (!bGrava)
        return true;
    const QString sNum = BuscaRetorno(m_cliente->sRetornoNFSE, s("NUMNFSE"));
    const QString sCod = BuscaRetorno(m_cliente->sRetornoNFSE, s("CODVERIF"));
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // A note cancelled meanwhile stays cancelled.
    if (MudancaRpsNFSe::Passa(m_p, TabelasRpsNFSe::kSaoPaulo, m_iCodRps, TTransicaoRpsNFSe::Emissao, {s("CM_COD_VRF = ?"), s("CM_NUM_NFE = ?")},
                              {sCod.left(10), sNum.left(10)})
        && iCodOs > 0)
        OrdemRpsZv::GravaNumeroNota(m_p, iCodOs, sNum);
    u.Confirma();
    TUnitOfWork::ReleAposConfirmar([this] { Carrega(m_iCodRps); }, msg(), s("A NFS-e foi gravada."));
    return true;
}

void TPrepNFSeSP::imprime(bool bNoNavegador)
{
    const QString sURL = EnderecoImpressao();
    if (bNoNavegador) {
        if (!m_janelas.AbreNavegador(QUrl(sURL)))
            msg().Aviso(s("Não foi possível abrir o browser(navegador)."), kAviso);
        return;
    }
    AbrePagina(sURL);
}

TPrepNFSeSP::TFim TPrepNFSeSP::Emitir()
{
    if (m_bEditando) {
        msg().Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return TFim::Parou;
    }
    if (m_iCodRps <= 0 || !Carrega(m_iCodRps))
        return TFim::Parou;
    if (PedeTexto && !EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Preparacao))
        return TFim::Parou;
    QString sSit = txt(m_rps, "CM_STA_TUS");
    // Sent before without a reply, or by another station: consulted first. One the city answers
    // it does not hold never reached it: prepared again, it goes in this press (the city refuses an
    // RPS it converted already, so a send still on its way elsewhere is not issued twice).
    if (sSit == kEnviadaSP) {
        if (consulta()) {
            imprime(bNavegador);
            return TFim::Emitido;
        }
        if (m_cliente->NotaCancelada())
            return TFim::Parou;
        if (!m_cliente->RpsDesconhecido() || !mudaSituacao(TTransicaoRpsNFSe::Devolucao))
            return TFim::Enviado;
        Carrega(m_iCodRps);
        sSit = kPreparadaSP;
    }
    if (sSit == kEmitidaSP) {
        imprime(bNavegador);
        return TFim::Impresso;
    }
    // A cancelled note's RPS is never sent again: the city would take it as a new one.
    if (sSit == TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Cancelado)) {
        msg().Aviso(s("A NFS-e está cancelada."), kAviso);
        return TFim::Parou;
    }
    if (sSit != kEnviadaSP) {
        if (!msg().Pergunta(s("Verifique as informações, valores e etc do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                            kPergunta))
            return TFim::Parou;
        const bool bConsumidor = msg().Pergunta(s("Deseja emitir a NFS-e com o CPF/CNPJ?"), kPergunta);
        QString sEmail;
        if (bConsumidor) {
            const QString sFalta = ConfereTomador(sEmail);
            if (!sFalta.isEmpty()) {
                msg().Aviso(sFalta, kAviso);
                return TFim::Parou;
            }
        }
        // Neither the RPS of an order cancelled since it was prepared, nor one that still withholds
        // PIS or COFINS from their extinction: the city dates the RPS by the day it is sent, the
        // day it was numbered (a send given back) whatever.
        QString r = OrdemRpsZv::RecusaOrdemCancelada(m_p, m_rps.value(s("CM_COD_OS")).toInt());
        if (r.isEmpty())
            r = ValoresPagosNFSe::RecusaPisCofinsExtintos(m_rps, m_p.DataServidor());
        if (!r.isEmpty()) {
            msg().Aviso(r, kAviso);
            return TFim::Parou;
        }
        // No number is taken before the certificate is known to be there.
        if (!m_cliente->CarregaCertificado()) {
            msg().Aviso(m_cliente->Erro(), kAviso);
            return TFim::Parou;
        }
        if (txt(m_rps, "CM_NUM_RPS").isEmpty()) {
            TNumeracaoRpsNFSe n{s("TAB_CFG_NFSE"), s("CM_COD_CFG_NFSE"), s("TAB_CAD_NFSE"), s("CM_COD_RPS_NFSE")};
            n.bHora = false;
            // Another station numbering the same RPS meanwhile keeps its own, and this one sends
            // with it.
            const TNumeroRps r = NumeraRps(m_p, n, m_iCodRps);
            Carrega(m_iCodRps);
            if (r == TNumeroRps::SemContador) {
                msg().Aviso(s("Não foi possível numerar o RPS. Tente novamente."), kAviso);
                return TFim::Parou;
            }
        }
        // Taken before it goes: another station, or a second click, finds it sent and consults it;
        // it never goes twice.
        if (!mudaSituacao(TTransicaoRpsNFSe::Toma)) {
            Carrega(m_iCodRps);
            msg().Aviso(s("Esse RPS já foi enviado (talvez em outra estação). Clique em emitir novamente para consultá-lo."), kAviso);
            return TFim::Parou;
        }
        const TRpsSP rps = MontaRps(bConsumidor, sEmail);
        if (!m_cliente->PedidoEnvioLote(rps)) {
            // Refused by the city, or never out: prepared again. A request that went out without a
            // reply stays sent, for the consult of the next click.
            if (!m_cliente->RespostaPerdida())
                mudaSituacao(TTransicaoRpsNFSe::Devolucao);
            Carrega(m_iCodRps);
            msg().Aviso(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kSaoPaulo, m_iCodRps,
                                                     s("O envio do lote de RPS falhou verifique o preenchimento e tente novamente.")),
                        kAviso);
            return TFim::Parou;
        }
        Carrega(m_iCodRps);
    }
    if (!consulta())
        return TFim::Enviado;
    imprime(bNavegador);
    return TFim::Emitido;
}

bool TPrepNFSeSP::mudaSituacao(TTransicaoRpsNFSe t)
{
    return MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kSaoPaulo, m_iCodRps, t);
}

bool TPrepNFSeSP::Imprimir(bool bNoNavegador)
{
    if (m_iCodRps <= 0 || !Carrega(m_iCodRps) || txt(m_rps, "CM_STA_TUS") != kEmitidaSP) {
        msg().Aviso(s("Função disponível apenas para NFS-e emitidas. Clique em emitir."), kAviso);
        return false;
    }
    if (txt(m_rps, "CM_NUM_NFE").isEmpty() || txt(m_rps, "CM_COD_VRF").isEmpty()) {
        const int iOs = iCodOs;
        iCodOs = -1; // the order's number is not touched from the print menu
        const bool ok = consulta();
        iCodOs = iOs;
        if (!ok)
            return false;
    }
    imprime(bNoNavegador);
    return true;
}

bool TPrepNFSeSP::Excluir()
{
    if (m_iCodRps <= 0)
        return false;
    if (!ExclusaoRpsNFSe::Confirma(msg()))
        return false;
    if (!ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kSaoPaulo, m_iCodRps, msg())) {
        Carrega(m_iCodRps);
        return false;
    }
    m_iCodRps = -1;
    m_rps.clear();
    return true;
}
