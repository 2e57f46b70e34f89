#include "fiscal/nfse/PrepNFSeZv.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "fiscal/nfse/comum/AliquotasNFSe.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/NumeraRps.h"
#include "fiscal/nfse/comum/TomadorRpsNFSe.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "dfe/componente/DFeBase.h"
#include "dfe/nfse/RestricoesSchemaNFSe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfse/comum/ConfigNFSeZv.h"
#include "fiscal/nfse/comum/DestinoNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/FrmDMImpNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/NacionalNFSe.h"
#include "fiscal/nfse/ModuloNFSeComum.h"
#include "fiscal/nfse/NumeracaoLoteNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"
#include "taxes/TransicaoTributos.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace {

// The columns the window edits; the rest are written by the numbering, the send and the consults.
const QStringList& editaveisPrepNFSeZv()
{
    static const QStringList c{
        QStringLiteral("CM_COD_CLI"),        QStringLiteral("CM_COD_SEG"),        QStringLiteral("CM_RAZ_SOC"),
        QStringLiteral("CM_SER_IE"),         QStringLiteral("CM_TIP_RPS"),        QStringLiteral("CM_NAT_OPE"),
        QStringLiteral("CM_REG_ESP"),        QStringLiteral("CM_REG_TRIB"),       QStringLiteral("CM_OPC_SIMPLES"),
        QStringLiteral("CM_INC_ENT_CULT"),   QStringLiteral("CM_ITEM_LIST_SV"),   QStringLiteral("CM_CNAE"),
        QStringLiteral("CM_COD_TRIB"),       QStringLiteral("CM_COD_MUN"),        QStringLiteral("CM_ISS_RET"),
        QStringLiteral("CM_EXIG_ISS"),       QStringLiteral("CM_TRIB_UTA_CAO"),   QStringLiteral("CM_VAL_SV"),
        QStringLiteral("CM_VAL_DEDU"),       QStringLiteral("CM_VAL_PIS"),        QStringLiteral("CM_VAL_COFINS"),
        QStringLiteral("CM_VAL_INSS"),       QStringLiteral("CM_VAL_IR"),         QStringLiteral("CM_VAL_CSLL"),
        QStringLiteral("CM_VAL_ISS"),        QStringLiteral("CM_VAL_ISS_RET"),    QStringLiteral("CM_VAL_OUTRAS_RET"),
        QStringLiteral("CM_BC_CALC"),        QStringLiteral("CM_ALQ_SV"),         QStringLiteral("CM_VAL_LIQ_NFSE"),
        QStringLiteral("CM_VAL_DES_COND"),   QStringLiteral("CM_VAL_DES_INCOND"), QStringLiteral("CM_POR_CNT_TRIB"),
        QStringLiteral("CM_VALOR_TRIB"),     QStringLiteral("CM_FONTE_TRIB"),     QStringLiteral("CM_DISCR_SV")};
    return c;
}

QVariantMap mapaPrepNFSeZv(const QSqlRecord& r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toUpper(), r.value(i));
    return m;
}

// A national DPS that did not go (refused before sending, or the send failed without a reply).
const QString kDpsNaoEnviado = s("O DPS da NFS-e nacional não foi enviado.\r");

double numPrepNFSeZv(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// value x rate / 100, to the cent.
double taxaPrepNFSeZv(double valor, double taxa) { return TCentavos::DeReais(valor).Percentual(taxa).Reais(); }

} // namespace

TPrepNFSeZv::TPrepNFSeZv(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
    ImprimeNFSe = [this](int iCodRps) {
        TFrmDMImpNFSe impressao(m_p);
        impressao.iCodRps = iCodRps;
        impressao.sDescricao = Texto(QStringLiteral("CM_DESC_IMP"));
        if (impressao.CarregaDadosXML(m_modulo ? m_modulo->sProvedor : QString()))
            impressao.Imprimir(nullptr);
    };
}

TPrepNFSeZv::~TPrepNFSeZv() = default;

IMensagens& TPrepNFSeZv::msg() { return m_msg; }

void TPrepNFSeZv::AbreAjuda(TAjuda ajuda)
{
    TomadorRpsNFSe::AbreAjuda(msg(), [this](const QUrl& url) { return m_janelas.AbreNavegador(url); },
                              ajuda == kAjudaDestinatario ? TomadorRpsNFSe::TAjuda::Destinatario
                              : ajuda == kAjudaZerarISS   ? TomadorRpsNFSe::TAjuda::ZerarIss
                                                          : TomadorRpsNFSe::TAjuda::Video);
}

void TPrepNFSeZv::CarregaModuloNFSE()
{
    m_p.AbreAut();
    m_modulo = std::make_unique<TFrmModuloNFSe>(m_p, m_janelas, &m_msg);
    // The window opens whatever this gives: "Emitir" tells what is missing. A read that failed
    // (the connection lost) was told here, and is not told again as settings that lack something.
    m_leituraFalhou = false;
    try {
        m_modulo->CarregarConfiguracoes();
    } catch (const std::exception& e) {
        m_leituraFalhou = true;
        msg().Aviso(TZvDFe::MensagemDe(e), kAviso);
    }
}

bool TPrepNFSeZv::PreparaOrdem(int iCodOsOrdem)
{
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOsOrdem);
    if (!os.bExiste)
        return false;
    iCodOs = iCodOsOrdem;
    iCodCli = os.iCodCli;
    dTotSv = os.dTotSv;
    dTotDesc = os.dTotDesc;
    return true;
}

int TPrepNFSeZv::Abre()
{
    QSqlDatabase db = m_p.DBAUTO();
    const QString sql = QStringLiteral("SELECT FIRST 1 CM_COD_RPS_ZV, CM_SITU_RPS FROM TAB_RPS_ZV WHERE CM_COD_OS = ? "
                                       "ORDER BY CM_COD_RPS_ZV DESC");
    // Asked before anything is held: the user takes his time.
    const QSqlRecord lida = ModuloNFSeComum::Linha(db, sql, {iCodOs});
    const bool refaz = !lida.isEmpty() && ModuloNFSeComum::TextoCol(lida, "CM_SITU_RPS") == Codigo(TSituacaoRps::Cancelado)
                       && msg().Pergunta(s("Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e para essa OS e "
                                           "reenviá-la(com um novo número/correções etc)."),
                                         kPergunta);
    int chave = -1;
    {
        TUnitOfWork uow(db);
        // The order's row held while its RPS is looked for and made: two stations opening the
        // preparation of one order at once make one RPS, the second finds the first's.
        OrdemRpsZv::Trava(m_p, iCodOs);
        const QSqlRecord r = ModuloNFSeComum::Linha(db, sql, {iCodOs});
        if (r.isEmpty()) {
            chave = NovoRps();
        } else {
            chave = ModuloNFSeComum::InteiroCol(r, "CM_COD_RPS_ZV");
            if (refaz && chave == ModuloNFSeComum::InteiroCol(lida, "CM_COD_RPS_ZV") && ModuloNFSeComum::TextoCol(r, "CM_SITU_RPS") == Codigo(TSituacaoRps::Cancelado)) {
                ExecutaComando(db, QStringLiteral("UPDATE TAB_RPS_ZV SET CM_COD_OS = -1 WHERE CM_COD_RPS_ZV = ?"), {chave});
                chave = NovoRps();
            }
        }
        if (chave <= 0)
            return -1;
        uow.Confirma();
    }
    return Carrega(chave) ? chave : -1;
}

int TPrepNFSeZv::NovoRps()
{
    QSqlDatabase db = m_p.DBAUTO();
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(db);
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    const QString nome =
        Sql::Primeiro(db, QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString();
    m_rps.clear();
    m_rps[QStringLiteral("CM_SITU_RPS")] = Codigo(TSituacaoRps::Preparado);
    m_rps[QStringLiteral("CM_STA_TUS")] = QStringLiteral("N");
    m_rps[QStringLiteral("CM_SER_IE")] = cfg.sSerie;
    m_rps[QStringLiteral("CM_TIP_RPS")] = cfg.sTipoRps;
    m_rps[QStringLiteral("CM_NAT_OPE")] = cfg.sNatOpe;
    m_rps[QStringLiteral("CM_REG_ESP")] = cfg.sRegEsp;
    m_rps[QStringLiteral("CM_REG_TRIB")] = cfg.sRegTrib;
    m_rps[QStringLiteral("CM_OPC_SIMPLES")] = cfg.sOpcSimples;
    m_rps[QStringLiteral("CM_INC_ENT_CULT")] = cfg.sIncCultural;
    m_rps[QStringLiteral("CM_ITEM_LIST_SV")] = cfg.sItemListaSv;
    m_rps[QStringLiteral("CM_CNAE")] = cfg.sCnae;
    m_rps[QStringLiteral("CM_COD_TRIB")] = cfg.sCodTrib;
    m_rps[QStringLiteral("CM_COD_MUN")] = cfg.sCodMun;
    m_rps[QStringLiteral("CM_ISS_RET")] = cfg.sIssRet;
    m_rps[QStringLiteral("CM_EXIG_ISS")] = cfg.sExigIss;
    m_rps[QStringLiteral("CM_TRIB_UTA_CAO")] = cfg.sTributacao;
    m_rps[QStringLiteral("CM_POR_CNT_TRIB")] = cfg.dPorCntTrib;
    m_rps[QStringLiteral("CM_FONTE_TRIB")] = cfg.sFonteTrib;
    m_rps[QStringLiteral("CM_COD_OS")] = iCodOs;
    m_rps[QStringLiteral("CM_COD_CLI")] = iCodCli;
    m_rps[QStringLiteral("CM_COD_SEG")] = -1;
    m_rps[QStringLiteral("CM_RAZ_SOC")] = nome;
    QString d = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        d += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(QStringLiteral("dd/MM/yyyy"));
    m_rps[QStringLiteral("CM_DISCR_SV")] = d.left(2000);
    calculaValores(dTotSv, true);

    QVariantMap linha = m_rps;
    QString erro;
    const int chave = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV"), linha, &erro);
    if (chave <= 0) {
        msg().Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
        return -1;
    }
    m_bEditando = false;
    return chave;
}

void TPrepNFSeZv::calculaValores(double dTotal, bool bNovo)
{
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    if (bNovo)
        m_rps[QStringLiteral("CM_ALQ_SV")] = cfg.dAlqIss;
    double valor = dTotal;
    m_rps[QStringLiteral("CM_VAL_SV")] = valor;
    if (bNovo)
        m_rps[QStringLiteral("CM_VAL_DEDU")] = 0.0;
    // No PIS nor COFINS withheld from their extinction (the RPS's day, the server's until it is numbered).
    const QDate dRps = m_rps.value(QStringLiteral("CM_DAT_EMI")).toDate().isValid() ? m_rps.value(QStringLiteral("CM_DAT_EMI")).toDate()
                                                                                   : m_p.DataServidor();
    const double porTrib = bNovo ? cfg.dPorCntTrib : numPrepNFSeZv(m_rps.value(QStringLiteral("CM_POR_CNT_TRIB")));
    if (porTrib > 0)
        m_rps[QStringLiteral("CM_VALOR_TRIB")] = taxaPrepNFSeZv(dTotal, porTrib);
    else if (!bNovo)
        m_rps[QStringLiteral("CM_VALOR_TRIB")] = 0.0;
    m_rps[QStringLiteral("CM_VAL_OUTRAS_RET")] = 0.0;
    const QString tipo = cfg.sTipoDesconto.trimmed().toUpper();
    if (tipo == QLatin1String("I")) {
        m_rps[QStringLiteral("CM_VAL_DES_COND")] = 0.0;
        m_rps[QStringLiteral("CM_VAL_DES_INCOND")] = dTotDesc;
    } else if (tipo == QLatin1String("C")) {
        m_rps[QStringLiteral("CM_VAL_DES_COND")] = dTotDesc;
        m_rps[QStringLiteral("CM_VAL_DES_INCOND")] = 0.0;
    } else if (tipo == QLatin1String("A")) {
        valor = (TCentavos::DeReais(dTotal) - TCentavos::DeReais(dTotDesc)).Reais();
        m_rps[QStringLiteral("CM_VAL_SV")] = valor;
        m_rps[QStringLiteral("CM_VAL_DES_COND")] = 0.0;
        m_rps[QStringLiteral("CM_VAL_DES_INCOND")] = 0.0;
    }
    // The withholdings on what the taker pays, by a taker that withholds: a company in Brazil, the
    // insurer when there is one (an insurer abroad withholds nothing), the customer otherwise.
    const TCentavos pago = ValoresPagosNFSe::Pago(TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_SV"))),
                                                  TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_DES_INCOND"))),
                                                  TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_DES_COND"))));
    const int iCodSeg = m_rps.value(QStringLiteral("CM_COD_SEG")).toInt();
    const QSqlRecord seg = iCodSeg > 0 ? ModuloNFSeComum::Tomador(m_p, ModuloNFSeComum::kTomadorSeguradora, iCodSeg) : QSqlRecord();
    const bool retem = iCodSeg > 0 ? !seg.isEmpty() && ValoresPagosNFSe::TomadorRetem(
                                                            ModuloNFSeComum::TextoCol(seg, ModuloNFSeComum::kTomadorSeguradora.doc),
                                                            ModuloNFSeComum::TextoCol(seg, ModuloNFSeComum::kTomadorSeguradora.uf))
                                   : ValoresPagosNFSe::TomadorRetem(m_p, iCodCli);
    auto retencao = [&](double pAliq) { return ValoresPagosNFSe::Retencao(pago, pAliq, retem).Reais(); };
    m_rps[QStringLiteral("CM_VAL_PIS")] = retencao(TransicaoTributos::AliquotaPisCofins(cfg.dAlqPis, dRps, QStringLiteral("NFSe")));
    m_rps[QStringLiteral("CM_VAL_COFINS")] = retencao(TransicaoTributos::AliquotaPisCofins(cfg.dAlqCofins, dRps, QStringLiteral("NFSe")));
    m_rps[QStringLiteral("CM_VAL_INSS")] = retencao(cfg.dAlqInss);
    m_rps[QStringLiteral("CM_VAL_IR")] = retencao(cfg.dAlqIr);
    m_rps[QStringLiteral("CM_VAL_CSLL")] = retencao(cfg.dAlqCsll);
    calculaBase();
    calculaIss(bNovo);
}

void TPrepNFSeZv::calculaBase()
{
    // The ISS is due on the service less its deductions and the unconditional discount; a
    // conditional one (given on a condition the taker meets later) does not reduce it.
    const TCentavos base = TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_SV")))
                           - TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_DEDU")))
                           - TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_DES_INCOND")));
    m_rps[QStringLiteral("CM_BC_CALC")] = (base.Centavos() < 0 ? TCentavos() : base).Reais();
}

void TPrepNFSeZv::calculaIss(bool bNovo)
{
    // The rate is the RPS's own: the settings' one it was made with, or the one typed over it.
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    const double r = numPrepNFSeZv(m_rps.value(QStringLiteral("CM_ALQ_SV")));
    const double b = numPrepNFSeZv(m_rps.value(QStringLiteral("CM_BC_CALC")));
    const QString issRet = m_rps.value(QStringLiteral("CM_ISS_RET")).toString().trimmed();
    if (issRet == QLatin1String("2"))
        m_rps[QStringLiteral("CM_VAL_ISS_RET")] = 0.0;
    else if (r > 0 && b > 0)
        m_rps[QStringLiteral("CM_VAL_ISS_RET")] = taxaPrepNFSeZv(b, r);
    else if (bNovo)
        m_rps[QStringLiteral("CM_VAL_ISS_RET")] = QVariant();
    m_rps[QStringLiteral("CM_VAL_ISS")] = r > 0 && b > 0 && !cfg.bZeraValIss ? taxaPrepNFSeZv(b, r) : 0.0;
    TCentavos liq = TCentavos::DeColuna(m_rps.value(QStringLiteral("CM_VAL_SV")));
    for (const char* c : {"CM_VAL_PIS", "CM_VAL_COFINS", "CM_VAL_INSS", "CM_VAL_IR", "CM_VAL_CSLL", "CM_VAL_ISS_RET",
                          "CM_VAL_OUTRAS_RET", "CM_VAL_DES_COND", "CM_VAL_DES_INCOND"})
        liq -= TCentavos::DeColuna(m_rps.value(QLatin1String(c)));
    m_rps[QStringLiteral("CM_VAL_LIQ_NFSE")] = liq.Reais();
}

bool TPrepNFSeZv::Carrega(int iCodRps)
{
    const QSqlRecord r = ModuloNFSeComum::Rps(m_p, iCodRps);
    if (r.isEmpty())
        return false;
    m_iCodRps = iCodRps;
    m_rps = mapaPrepNFSeZv(r);
    m_bEditando = false;
    const int cli = m_rps.value(QStringLiteral("CM_COD_CLI")).toInt();
    if (cli > 0)
        iCodCli = cli;
    return true;
}

void TPrepNFSeZv::Altera(const QString& sCampo, const QVariant& valor)
{
    if (m_rps.value(sCampo) == valor)
        return;
    m_rps[sCampo] = valor;
    m_bEditando = true;
    // A rate or a base typed in is the note's: its ISS follows it. A value, a deduction or an
    // unconditional discount typed in changes the base first.
    if (sCampo == QLatin1String("CM_VAL_SV") || sCampo == QLatin1String("CM_VAL_DEDU") || sCampo == QLatin1String("CM_VAL_DES_INCOND"))
        calculaBase();
    if (sCampo == QLatin1String("CM_ALQ_SV") || sCampo == QLatin1String("CM_BC_CALC") || sCampo == QLatin1String("CM_VAL_SV")
        || sCampo == QLatin1String("CM_VAL_DEDU") || sCampo == QLatin1String("CM_VAL_DES_INCOND"))
        calculaIss(false);
}

bool TPrepNFSeZv::Salva()
{
    if (!m_bEditando || m_iCodRps <= 0)
        return true;
    if (const QString r = AliquotasNFSe::RecusaDaLinha(m_rps, editaveisPrepNFSeZv()); !r.isEmpty()) {
        m_msg.Aviso(r, kAviso);
        return false;
    }
    QStringList sets;
    QVariantList v;
    for (const QString& c : editaveisPrepNFSeZv()) {
        sets << c + QStringLiteral(" = ?");
        v << m_rps.value(c);
    }
    v << m_iCodRps << Codigo(TSituacaoRps::Preparado);
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        // Only a prepared RPS changes: one sent (by this station or another) may be held by the
        // provider as it was sent, and keeps that until its situation is known.
        const int n = ExecutaComando(m_p.DBAUTO(),
                                     QStringLiteral("UPDATE TAB_RPS_ZV SET ") + sets.join(QStringLiteral(", "))
                                         + QStringLiteral(" WHERE CM_COD_RPS_ZV = ? AND CM_SITU_RPS = ? "
                                                          "AND CM_ENV_EST IS NULL"),
                                     v);
        if (n != 1) {
            const bool enviado = DesfechoEnvioNFSe::Enviado(m_p.DBAUTO(), TabelasRpsNFSe::kZv, m_iCodRps);
            msg().Aviso(enviado ? DesfechoEnvioNFSe::kNaoAltera
                                : s("Esse RPS foi alterado em outra estação. Os dados serão lidos novamente."),
                        kAviso);
            Carrega(m_iCodRps);
            return false;
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        msg().Aviso(e.Mensagem(), kAviso);
        return false;
    }
    m_bEditando = false;
    return true;
}

void TPrepNFSeZv::Cancela() { Carrega(m_iCodRps); }

QString TPrepNFSeZv::Situacao(const QString& sSitu) { return TabelasRpsNFSe::kZv.Texto(sSitu); }

QString TPrepNFSeZv::Municipio() const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"),
                         {Texto(QStringLiteral("CM_COD_MUN")).trimmed()})
        .toString();
}

QStringList TPrepNFSeZv::DadosTomador() const
{
    const bool bSeguradora = Campo(QStringLiteral("CM_COD_SEG")).toInt() > 0;
    return ModuloNFSeComum::DadosTomador(m_p, bSeguradora, CodTomador(bSeguradora), Texto(QStringLiteral("CM_RAZ_SOC")));
}

bool TPrepNFSeZv::PodeEditarTomador(bool bSeguradora) { return TomadorRpsNFSe::PodeEditar(m_p, msg(), bSeguradora); }

int TPrepNFSeZv::CodTomador(bool bSeguradora) const
{
    const int i = Campo(bSeguradora ? QStringLiteral("CM_COD_SEG") : QStringLiteral("CM_COD_CLI")).toInt();
    return i > 0 ? i : -1;
}

void TPrepNFSeZv::EscolheMunicipio(const QString& sCodIbge)
{
    if (m_iCodRps > 0 && !sCodIbge.trimmed().isEmpty())
        Altera(QStringLiteral("CM_COD_MUN"), sCodIbge.trimmed());
}

bool TPrepNFSeZv::MunicipioDoEmitente()
{
    m_p.AbreAut();
    const QString cod = m_p.QryAut.Texto(QStringLiteral("CM_COD_MUN")).trimmed();
    if (m_iCodRps <= 0 || cod.isEmpty())
        return false;
    Altera(QStringLiteral("CM_COD_MUN"), cod);
    return Salva();
}

bool TPrepNFSeZv::MunicipioDoTomador()
{
    const int cli = CodTomador(false);
    const QSqlRecord r = cli > 0 ? ModuloNFSeComum::Tomador(m_p, ModuloNFSeComum::kTomadorCliente, cli) : QSqlRecord();
    const QString cod = r.isEmpty() ? QString() : ModuloNFSeComum::TextoCol(r, ModuloNFSeComum::kTomadorCliente.municipio).trimmed();
    if (m_iCodRps <= 0 || cod.isEmpty())
        return false;
    Altera(QStringLiteral("CM_COD_MUN"), cod);
    return Salva();
}

bool TPrepNFSeZv::PerguntaTomador(bool bSeguradora) { return TomadorRpsNFSe::Pergunta(msg(), bSeguradora); }

bool TPrepNFSeZv::TrocaTomador(bool bSeguradora, int iCodigo)
{
    if (m_iCodRps <= 0 || iCodigo <= 0)
        return false;
    const ModuloNFSeComum::TColunasTomador& c = bSeguradora ? ModuloNFSeComum::kTomadorSeguradora : ModuloNFSeComum::kTomadorCliente;
    const QSqlRecord r = ModuloNFSeComum::Tomador(m_p, c, iCodigo);
    if (r.isEmpty())
        return false;
    const TomadorRpsNFSe::TTroca troca = TomadorRpsNFSe::Troca(m_iCodRps, bSeguradora, Campo(QStringLiteral("CM_COD_CLI")).toInt(),
                                                               Campo(QStringLiteral("CM_COD_SEG")).toInt(), iCodigo);
    // Whether the RPS's taker withholds (an insurer is a company).
    const auto retem = [this] {
        return Campo(QStringLiteral("CM_COD_SEG")).toInt() > 0
               || ValoresPagosNFSe::TomadorRetem(m_p, Campo(QStringLiteral("CM_COD_CLI")).toInt());
    };
    const bool retinha = retem();
    Altera(QStringLiteral("CM_COD_CLI"), troca.iCodCli);
    Altera(QStringLiteral("CM_COD_SEG"), troca.iCodSeg);
    Altera(QStringLiteral("CM_RAZ_SOC"), ModuloNFSeComum::TextoCol(r, c.nome));
    if (!bSeguradora)
        iCodCli = iCodigo;
    // A person's order billed to its insurer, or the reverse: the withholdings were of a taker
    // that withholds or of one that does not, and follow the new one as Recalcular gives them.
    const bool recalcula = retem() != retinha;
    if (recalcula)
        RecalcRPS();
    if (!Salva())
        return false;
    if (recalcula)
        msg().Informacao(s("O novo destinatário %1 retenções federais: os valores do RPS foram recalculados. Confira-os antes de "
                           "emitir.")
                             .arg(retinha ? s("não faz") : s("faz")),
                         kInformacao);
    if (!troca.sRegistro.isEmpty())
        m_p.RegistraLOG(troca.sTipoRegistro, troca.sRegistro);
    return Carrega(m_iCodRps);
}

bool TPrepNFSeZv::Preparado() const
{
    const QString situ = Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
    return situ.isEmpty() || situ == Codigo(TSituacaoRps::Preparado);
}

bool TPrepNFSeZv::Emitido() const { return Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == Codigo(TSituacaoRps::Emitido); }

bool TPrepNFSeZv::RecalcRPS()
{
    if (!Preparado()) {
        const QString situ = Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
        msg().Aviso(situ == Codigo(TSituacaoRps::Emitido) || situ == Codigo(TSituacaoRps::Cancelado)
                        ? s("Essa NFS-e já foi emitida: os valores do RPS não podem mais ser recalculados.")
                        : s("Esse RPS já foi enviado ao provedor: os seus valores não podem ser recalculados antes que a "
                            "situação seja consultada."),
                    kAviso);
        return false;
    }
    // The discount taken off the value ("A") is taken from the order's own total, never from a
    // value it was already taken from.
    // A discount typed on the RPS stays what it is.
    const TConfigNFSeZv cfg = CarregaConfigNFSeZv(m_p.DBAUTO());
    double total = numPrepNFSeZv(m_rps.value(QStringLiteral("CM_VAL_SV")));
    const QString tipo = cfg.sTipoDesconto.trimmed().toUpper();
    if (tipo == QLatin1String("A")) {
        const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
        if (os.bExiste) {
            total = os.dTotSv;
            dTotDesc = os.dTotDesc;
        }
    } else if (tipo == QLatin1String("I") || tipo == QLatin1String("C")) {
        dTotDesc = numPrepNFSeZv(m_rps.value(tipo == QLatin1String("I") ? QStringLiteral("CM_VAL_DES_INCOND") : QStringLiteral("CM_VAL_DES_COND")));
    }
    const QVariantMap antes = m_rps;
    calculaValores(total, false);
    if (m_rps != antes)
        m_bEditando = true;
    return true;
}

QString TPrepNFSeZv::DescricaoServicos(bool bComPreco)
{
    QSqlDatabase db = m_p.DBAUTO();
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    QString t = QStringLiteral("OS N- ") + os.sNumero + QLatin1Char('\r') + os.sVeiculo + QStringLiteral(" - ") + os.sPlaca
                + QLatin1Char('\r');
    const bool pulo = !ModuloNFSeComum::ArquivoNaPasta(Instalacao::Pasta(), QStringLiteral("PULO.INI")).isEmpty();
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_DES_SOS, CM_VAL_SVS FROM TAB_SVC_OS WHERE CM_COD_OS = ? "
                                               "ORDER BY CM_TER_CRO, CM_COD_SOS"),
                                {iCodOs});
    bool primeiro = true;
    while (q.next()) {
        if (t.trimmed().size() >= 2000)
            break;
        const QString sv = q.value(0).toString();
        if (bComPreco) {
            if (!primeiro)
                t += (pulo ? QString() : QStringLiteral(",")) + QLatin1Char('\r');
            t += sv + QStringLiteral(" R$ ")
                 + QString::number(numPrepNFSeZv(q.value(1)), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        } else {
            if (!primeiro)
                t += QStringLiteral(", ");
            t += sv;
        }
        primeiro = false;
    }
    t = t.left(2000);
    Altera(QStringLiteral("CM_DISCR_SV"), t);
    return t;
}

bool TPrepNFSeZv::nacional()
{
    // As the module chooses it: the one resolver's answer.
    return DestinoNFSe::Para(m_p.DBAUTO(), m_p.DataServidor()).bNacional;
}

bool TPrepNFSeZv::leiauteAceitaLetras(zvnfs::TPapelCnpjNFSe papel)
{
    // The national standard: the layout its emitter validates today (the send writes by it).
    const QDate hoje = RelogioFiscal::Hoje(m_p);
    if (const TDestinoNFSe destino = DestinoNFSe::Para(m_p.DBAUTO(), hoje, false, hoje); destino.bNacional)
        return zvnfs::Nacional::AceitaCnpjAlfanumerico(destino.sLeiaute);
    // Otherwise the company's city decides, by the schema of its provider's family (the
    // installation's city list first, as the sending reads it).
    bool ok = false;
    const int cidade = m_p.QryAut.Texto(QStringLiteral("CM_COD_MUN")).trimmed().toInt(&ok);
    return ok && zvnfs::CnpjAlfanumericoNoSchemaNFSe(zvnfs::ProvedorDoMunicipioNFSe(cidade, ModuloNFSeComum::PastaNFSe()), papel);
}

bool TPrepNFSeZv::ExcluirRPS()
{
    if (m_iCodRps <= 0)
        return false;
    if (!ExclusaoRpsNFSe::Confirma(msg()))
        return false;
    Carrega(m_iCodRps);
    const QString situ = Texto(QStringLiteral("CM_SITU_RPS"));
    const bool fiscal = situ == Codigo(TSituacaoRps::Emitido) || situ == Codigo(TSituacaoRps::Cancelado);
    if (fiscal && !m_p.TemAutorizacao(kTelaExcluiNFSe))
        return false;
    if (!ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kZv, m_iCodRps, msg())) {
        Carrega(m_iCodRps);
        return false;
    }
    m_iCodRps = -1;
    m_rps.clear();
    m_bEditando = false;
    return true;
}

bool TPrepNFSeZv::PodeImprimir()
{
    if (m_iCodRps > 0)
        Carrega(m_iCodRps);
    if (Texto(QStringLiteral("CM_SITU_RPS")) != Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return false;
    }
    return true;
}

bool TPrepNFSeZv::SalvaPDF(const QString& sCaminho)
{
    if (!PodeImprimir() || sCaminho.trimmed().isEmpty())
        return false;
    TFrmDMImpNFSe impressao(m_p);
    impressao.iCodRps = m_iCodRps;
    impressao.sDescricao = Texto(QStringLiteral("CM_DESC_IMP"));
    const bool ok = impressao.CarregaDadosXML(m_modulo ? m_modulo->sProvedor : QString()) && impressao.GerarPDF(sCaminho);
    msg().Informacao(ok ? QStringLiteral("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."), kInformacao);
    return ok;
}

void TPrepNFSeZv::ofereceImpressao()
{
    Carrega(m_iCodRps);
    const QString url = Texto(QStringLiteral("CM_URL_NFSE")).trimmed();
    if (url.size() < 3) {
        if (ImprimeNFSe)
            ImprimeNFSe(m_iCodRps);
        return;
    }
    if (msg().Pergunta(QStringLiteral("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        m_modulo->ChamaImpressao(url, bNavegador);
}

bool TPrepNFSeZv::verificaEmitente()
{
    QSqlDatabase db = m_p.DBAUTO();
    m_p.AbreAut();
    const QString cnpj = TDMPrincipal::LimpaString(m_p.QryAut.Texto(QStringLiteral("CM_CNPJ")));
    auto guarda = [&](const char* coluna, const QString& valor) {
        TUnitOfWork uow(db);
        ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_AUT SET %1 = ?").arg(QLatin1String(coluna)), {valor});
        uow.Confirma();
        m_p.AbreAut();
    };
    auto pede = [&](const QString& titulo, const QString& prompt, QString& valor) {
        valor.clear();
        return InformeTexto && InformeTexto(titulo, prompt, valor);
    };
    if (!cnpj.isEmpty() && !Texto::Cnpj(cnpj)) {
        if (msg().Pergunta(s("O CNPJ informado está incorreto. Deseja corrigir agora?"), kPergunta)) {
            QString novo;
            if (pede(QStringLiteral("Informe o CNPJ do Emitente"), QStringLiteral("Informe o CNPJ"), novo)) {
                novo = TDMPrincipal::LimpaString(novo);
                if (Texto::Cnpj(novo))
                    guarda("CM_CNPJ", novo);
                else
                    msg().Aviso(s("O CNPJ informado está incorreto."), kAviso);
            }
        }
        return false;
    }
    if (cnpj.isEmpty() && msg().Pergunta(s("Necessário informar o CNPJ da sua empresa. Deseja informar agora?"), kPergunta)) {
        QString novo;
        if (pede(QStringLiteral("Informe o CNPJ do Emitente"), QStringLiteral("Informe o CNPJ"), novo)
            && !novo.trimmed().isEmpty()) {
            novo = TDMPrincipal::LimpaString(novo);
            if (!Texto::Cnpj(novo)) {
                msg().Aviso(s("O CNPJ informado está incorreto."), kAviso);
                return false;
            }
            guarda("CM_CNPJ", novo);
        }
    }
    if (const QString recusa = CnpjNFSe::Recusa(TDMPrincipal::LimpaString(m_p.QryAut.Texto(QStringLiteral("CM_CNPJ"))),
                                                s("do emitente"), leiauteAceitaLetras(zvnfs::TPapelCnpjNFSe::Prestador));
        !recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return false;
    }
    if (m_p.QryAut.Texto(QStringLiteral("CM_INS_MUN")).trimmed().isEmpty()
        && msg().Pergunta(s("Necessário informar a Inscrição Municipal da sua empresa. Deseja informar agora?"), kPergunta)) {
        QString im;
        if (!pede(QStringLiteral("Informe a IM do Emitente"), QStringLiteral("Informe a IM"), im) || im.trimmed().isEmpty())
            return false;
        guarda("CM_INS_MUN", TDMPrincipal::LimpaString(im));
    }
    return true;
}

bool TPrepNFSeZv::verificaTomador()
{
    const int cli = m_rps.value(QStringLiteral("CM_COD_CLI")).toInt();
    const int seg = m_rps.value(QStringLiteral("CM_COD_SEG")).toInt();
    auto confere = [&](const ModuloNFSeComum::TColunasTomador& c, int chave) {
        const QSqlRecord r = ModuloNFSeComum::Tomador(m_p, c, chave);
        auto vazio = [&](const char* campo) { return ModuloNFSeComum::TextoCol(r, campo).trimmed().isEmpty(); };
        QString faltas;
        if (ModuloNFSeComum::TextoCol(r, c.nome).remove(QLatin1Char('&')).trimmed().isEmpty())
            faltas += s("- Razão Social/Nome\r");
        if (vazio(c.endereco))
            faltas += s("- Endereço\r");
        if (vazio(c.numero))
            faltas += s("- Número do endereço\r");
        if (vazio(c.bairro))
            faltas += QStringLiteral("- Bairro\r");
        if (vazio(c.uf))
            faltas += QStringLiteral("- UF\r");
        // A taker abroad (state "EX") has no Brazilian municipality, CEP nor CPF/CNPJ: the layouts
        // write it without them.
        const bool exterior = ModuloNFSeComum::TextoCol(r, c.uf).trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
        if (vazio(c.municipio) && !exterior)
            faltas += s("- Reselecionar Município x UF\r");
        if (vazio(c.cep) && !exterior)
            faltas += QStringLiteral("- CEP\r");
        const QString doc = TDMPrincipal::LimpaString(ModuloNFSeComum::TextoCol(r, c.doc));
        // Abroad, the national standard takes the country's tax number where the CPF/CNPJ would be
        // (the destination asked once: it reads the settings and the city list).
        const bool bNif = exterior && nacional();
        if (doc.isEmpty() && !exterior)
            faltas += QStringLiteral("- CNPJ/CPF\r");
        else if (const QString recusa = bNif ? QString() : TomadorRpsNFSe::RecusaDocumento(doc); !recusa.isEmpty()) {
            msg().Aviso(recusa, kAviso);
            return false;
        } else if (const QString recusa = bNif ? QString() : CnpjNFSe::Recusa(doc, s("do tomador"), leiauteAceitaLetras(zvnfs::TPapelCnpjNFSe::Tomador));
                   !recusa.isEmpty()) {
            msg().Aviso(recusa, kAviso);
            return false;
        }
        if (!faltas.isEmpty()) {
            msg().Aviso(s(c.titulo) + faltas, kAviso);
            return false;
        }
        return true;
    };
    if (cli > 0 && !confere(ModuloNFSeComum::kTomadorCliente, cli))
        return false;
    if (seg > 0 && !confere(ModuloNFSeComum::kTomadorSeguradora, seg))
        return false;
    return true;
}

bool TPrepNFSeZv::tomaEnvio(const QString& sSituLida, const QString& sNumLido)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QString estacao = (m_p.sNomePC.isEmpty() ? QStringLiteral("?") : m_p.sNomePC).left(60);
    TUnitOfWork uow(db);
    const int n = ExecutaComando(
        db,
        // This station's own hold is taken again: a release that a lost connection (or the
        // program's end) kept from running leaves it, and the RPS's state still says where the
        // send stands.
        QStringLiteral("UPDATE TAB_RPS_ZV SET CM_ENV_EST = ?, CM_ENV_INI = CURRENT_TIMESTAMP WHERE CM_COD_RPS_ZV = ? "
                       "AND CM_SITU_RPS = ? AND (COALESCE(TRIM(CM_NUM_RPS), '') = '' AND ? = 0 OR TRIM(CM_NUM_RPS) = ?) "
                       "AND (CM_ENV_EST IS NULL OR CM_ENV_EST = ? OR CM_ENV_INI < DATEADD(-15 MINUTE TO CURRENT_TIMESTAMP))"),
        {estacao, m_iCodRps, sSituLida, sNumLido.trimmed().isEmpty() ? 0 : 1, sNumLido.trimmed(), estacao});
    uow.Confirma();
    return n == 1;
}

void TPrepNFSeZv::liberaEnvio()
{
    try {
        TUnitOfWork uow(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_RPS_ZV SET CM_ENV_EST = NULL, CM_ENV_INI = NULL "
                                                    "WHERE CM_COD_RPS_ZV = ?"),
                       {m_iCodRps});
        uow.Confirma();
    } catch (const std::exception&) {
        // Left taken, it frees itself after a quarter of an hour.
    }
}

bool TPrepNFSeZv::numera()
{
    TNumeracaoRpsNFSe n{QStringLiteral("TAB_CFG_NFSE_ZV"), QStringLiteral("CM_COD_CFG_ZV"), QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV")};
    n.lote = [this](const QDate& dia) {
        const qint64 lote = NumeracaoLoteNFSe::Gera(m_p, dia);
        return lote > 0 ? QString::number(lote) : QString();
    };
    return NumeraRps(m_p, n, m_iCodRps) == TNumeroRps::Numerado;
}

void TPrepNFSeZv::renovaEmissao()
{
    const QDateTime agora = m_p.DataHoraServidor();
    TUnitOfWork uow(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_RPS_ZV SET CM_DAT_EMI = ?, CM_HOR_EMI = ? WHERE CM_COD_RPS_ZV = ?"),
                   {agora.date(), agora.time().toString(QStringLiteral("hh:mm:ss")), m_iCodRps});
    uow.Confirma();
}

void TPrepNFSeZv::Emitir()
{
    // What failed before the send (a read of the row, the company or the settings through a lost
    // connection) is told once, by what failed.
    try {
        emitir();
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        msg().Aviso(TZvDFe::MensagemDe(e), kAviso);
    }
}

void TPrepNFSeZv::emitir()
{
    if (m_iCodRps <= 0)
        return;
    if (m_bEditando) {
        msg().Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!verificaEmitente())
        return;
    Carrega(m_iCodRps);
    // Settings whose read failed are read again; a second failure has been told.
    if (!m_modulo || m_leituraFalhou)
        CarregaModuloNFSE();
    if (m_leituraFalhou)
        return;
    TFrmModuloNFSe& mod = *m_modulo;
    auto consultaEOferece = [&]() {
        // A send whose answer never came has no protocol: the provider is asked by the RPS.
        const bool semProtocolo = Texto(QStringLiteral("CM_SITU_RPS")) == Codigo(TSituacaoRps::Enviado)
                                  && Texto(QStringLiteral("CM_NUM_PROT")).trimmed().isEmpty();
        const QString r = semProtocolo ? mod.ConsultaNFSe(m_iCodRps) : mod.ConsultaLote(m_iCodRps);
        if (r.isEmpty()) {
            msg().Aviso(s("A consulta do lote de RPS falhou. Tente novamente."), kAviso);
            return false;
        }
        Carrega(m_iCodRps);
        if (r == Codigo(TSituacaoRps::Emitido))
            ofereceImpressao();
        return true;
    };
    QString situ = Texto(QStringLiteral("CM_SITU_RPS"));
    if (situ == Codigo(TSituacaoRps::Cancelado)) {
        if (msg().Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta)) {
            if (!mod.Configurado() || !consultaEOferece())
                return;
        }
        situ = Texto(QStringLiteral("CM_SITU_RPS"));
    }
    if (situ == Codigo(TSituacaoRps::Emitido)) {
        ofereceImpressao();
        return;
    }
    bool reenvio = false;
    // The national emitter answers a DPS by its id: a sent one is asked first, its note recorded,
    // and sent again (under its number) only when none was generated.
    if (situ == Codigo(TSituacaoRps::Enviado) && mod.Nacional()) {
        const QString r = mod.ConsultaNFSe(m_iCodRps);
        Carrega(m_iCodRps);
        if (r == Codigo(TSituacaoRps::Emitido)) {
            ofereceImpressao();
            return;
        }
        if (r != TNacionalNFSe::kSemNota)
            return;
        situ = Texto(QStringLiteral("CM_SITU_RPS"));
    }
    if (situ == Codigo(TSituacaoRps::Enviado)) {
        if (msg().Pergunta(s("Esse RPS está com a situação: ENVIADO. Deseja consultar a situação do LOTE/RPS?"), kPergunta)) {
            if (mod.Configurado())
                consultaEOferece();
            return;
        }
        if (!msg().Pergunta(QStringLiteral("Deseja retransmitir o RPS?"), kPergunta))
            return;
        reenvio = true;
    }
    // Nothing is numbered for an engine that cannot send: the settings lack the certificate.
    if (!mod.Configurado()) {
        msg().Aviso(s("A NFS-e não pode ser emitida: o certificado digital não foi selecionado nas configurações da NFS-e "
                      "(botão \"Configurações\")."),
                    kAviso);
        return;
    }
    if (!msg().Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e "
                          "agora?"),
                        kPergunta))
        return;
    bool destinatario = true;
    if (mod.sProvedor == QLatin1String("rj"))
        destinatario = msg().Pergunta(s("Deseja identificar o destinatário da NFS-e?"), kPergunta);
    if (destinatario && !verificaTomador())
        return;
    if (Texto(QStringLiteral("CM_DISCR_SV")).trimmed().isEmpty() || numPrepNFSeZv(Campo(QStringLiteral("CM_VAL_SV"))) <= 0) {
        msg().Aviso(s("O RPS não tem serviços: informe a descrição e o valor dos serviços antes de emitir."), kAviso);
        return;
    }
    // Refused before a number is taken for it.
    if (const QString recusa = mod.RecusaDoEnvio(m_iCodRps); !recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return;
    }
    const QString numeroLido = Texto(QStringLiteral("CM_NUM_RPS"));
    if (!tomaEnvio(situ, numeroLido)) {
        msg().Aviso(s("Essa NFS-e está sendo emitida em outra estação, ou foi alterada por ela. Os dados serão lidos "
                      "novamente."),
                    kAviso);
        Carrega(m_iCodRps);
        return;
    }
    struct TLibera {
        TPrepNFSeZv& p;
        ~TLibera() { p.liberaEnvio(); }
    } libera{*this};
    if (numeroLido.trimmed().isEmpty()) {
        if (!numera()) {
            msg().Aviso(s("Não foi possível numerar o RPS. Tente novamente."), kAviso);
            return;
        }
    } else if (reenvio && msg().Pergunta(s("Você optou por re-enviar esse RPS. Deseja atualizar a data e hora de emissão?"),
                                         kPergunta)) {
        renovaEmissao();
    }
    bool enviado = false;
    try {
        enviado = mod.EnviarRPS(m_iCodRps, destinatario);
    } catch (const std::exception& e) {
        m_janelas.FimProgresso();
        m_p.RegistraLOGERRO(QStringLiteral("NFSE"), TZvDFe::MensagemDe(e));
        Carrega(m_iCodRps);
        // Sent and unanswered: told so, never as a failure to correct.
        if (Texto(QStringLiteral("CM_SITU_RPS")) == Codigo(TSituacaoRps::Enviado))
            msg().Aviso(DesfechoEnvioNFSe::kSemResposta + DesfechoEnvioNFSe::kConsultaEmitindo + QStringLiteral("\r\r")
                            + TZvDFe::MensagemDe(e),
                        kAviso);
        else
            msg().Erro((mod.Nacional() ? kDpsNaoEnviado : s("O envio do lote de RPS falhou.\r")) + TZvDFe::MensagemDe(e), QStringLiteral("ERRO"));
        return;
    }
    if (!enviado) {
        // The national emitter takes one DPS, no batch, and its refusal was shown code by code.
        msg().Aviso(mod.Nacional() ? s("O emissor nacional recusou o DPS e a NFS-e não foi emitida: corrija o que as mensagens "
                                       "de retorno apontam e emita novamente.")
                                   : s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente."),
                    kAviso);
        return;
    }
    Carrega(m_iCodRps);
    QString r = Texto(QStringLiteral("CM_SITU_RPS"));
    if (r != Codigo(TSituacaoRps::Emitido)) {
        m_janelas.Progresso(QStringLiteral("AGUARDANDO PROCESSAMENTO"));
        ContagemProcessandoNFSeZv(m_janelas);
        m_janelas.FimProgresso();
        r = mod.ConsultaLote(m_iCodRps);
        if (r.isEmpty()) {
            msg().Aviso(s("A consulta do lote de RPS falhou. Tente novamente."), kAviso);
            return;
        }
        Carrega(m_iCodRps);
    }
    if (r == Codigo(TSituacaoRps::Emitido))
        ofereceImpressao();
}
