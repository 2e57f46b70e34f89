#include "fiscal/nfse/SiappaPrep.h"

#include "fiscal/nfse/comum/TomadorRpsNFSe.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"

namespace {

// What the user edits; the rest is the snapshot written when the row is made.
const char* const kEditaveisSiappa[] = {"CM_COD_ATIVIDADE", "CM_DESC_RESUMIDA", "CM_DESC_DET",   "CM_VAL_BRUTO",
                                        "CM_VAL_DEDU",      "CM_LOCAL_RETENCAO", "CM_ALIQUOTA_APLICADA", "CM_POR_CNT_TRIB",
                                        "CM_FONTE_TRIB"};
const char* const kNovosSiappa[] = {"CM_SITU_RPS",     "CM_OPC_ENVIO_EMAIL", "CM_PCAO_EXECUCAO",   "CM_COD_OS",        "CM_VALOR_TRIB",
                                    "CM_COD_CLI",      "CM_COD_SEG",         "CM_COD_FOR",         "CM_COD_EMI",       "CM_TOM_NAT",
                                    "CM_TOM_CPF_CNPJ", "CM_TOM_NOME_RSO",    "CM_TOM_END_LOG_TIP", "CM_TOM_END_LOG_DES", "CM_TOM_END_NRO",
                                    "CM_TOM_END_COMPL", "CM_TOM_END_BAIRRO", "CM_TOM_END_UF",      "CM_TOM_END_CEP",   "CM_TOM_EMAIL"};

QString reais(double d) { return QString::number(TCentavos::DeReais(d).Reais(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace

TPrepNFSeSiappa::TPrepNFSeSiappa(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : TLinhaRpsNFSe(principal, TabelasRpsNFSe::kSiappa, mensagens), m_janelas(janelas),
      m_cliente(std::make_unique<TFrmNFSeSiappa>(principal, janelas, &m_msg))
{
    m_cliente->CarregarConfiguracoes();
}

TPrepNFSeSiappa::~TPrepNFSeSiappa() = default;

bool TPrepNFSeSiappa::Abre(int iCodRps)
{
    if (iCodRps > 0)
        return Carrega(iCodRps);
    NovoRps();
    return true;
}

void TPrepNFSeSiappa::NovoRps()
{
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap cfg = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CFG_NFSE_SIAPPA WHERE CM_COD_CFG_SIAPPA = 1"));
    const QVariantMap cli = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    auto c = [&](const char* col) { return cli.value(QString::fromLatin1(col)).toString(); };
    m_rps.clear();
    m_iCodRps = -1;
    m_rps[s("CM_SITU_RPS")] = Codigo(TSituacaoRps::Preparado);
    m_rps[s("CM_OPC_ENVIO_EMAIL")] = cfg.value(s("CM_OPC_ENVIO_EMAIL"));
    m_rps[s("CM_PCAO_EXECUCAO")] = cfg.value(s("CM_AMB_ENT"));
    m_rps[s("CM_COD_ATIVIDADE")] = cfg.value(s("CM_COD_ATIVIDADE"));
    m_rps[s("CM_COD_OS")] = iCodOs;
    m_rps[s("CM_FONTE_TRIB")] = cfg.value(s("CM_FONTE_TRIB"));
    const double pct = cfg.value(s("CM_POR_CNT_TRIB")).toDouble();
    m_rps[s("CM_POR_CNT_TRIB")] = pct;
    // The layout has no discount: the note starts from what the taker pays for the services, their
    // own discount and their share of the order's general one taken off.
    const TCentavos desconto = os.bExiste ? TCentavos::DeReais(os.dTotDesc) : TCentavos();
    const TCentavos total = ValoresPagosNFSe::Pago(TCentavos::DeCentavos(iTotSv), desconto, TCentavos());
    m_rps[s("CM_VALOR_TRIB")] = pct > 0 ? total.Percentual(pct).Reais() : 0.0;
    m_rps[s("CM_COD_CLI")] = iCodCli;
    for (const char* col : {"CM_COD_SEG", "CM_COD_FOR", "CM_COD_EMI"})
        m_rps[QString::fromLatin1(col)] = -1;
    m_rps[s("CM_TOM_NAT")] = c("CM_PES_SOA").left(1);
    m_rps[s("CM_TOM_CPF_CNPJ")] = Texto::LimpaString(c("CM_CNPJ_CLI")).left(14);
    m_rps[s("CM_TOM_NOME_RSO")] = c("CM_RAZ_SOC").left(50);
    m_rps[s("CM_TOM_END_LOG_TIP")] = c("CM_TIP_END").left(3);
    m_rps[s("CM_TOM_END_LOG_DES")] = c("CM_END_CLI").left(50);
    m_rps[s("CM_TOM_END_NRO")] = c("CM_NUM_END").left(5);
    m_rps[s("CM_TOM_END_COMPL")] = c("CM_COM_PLE").left(20);
    m_rps[s("CM_TOM_END_BAIRRO")] = c("CM_BAI_CLI").left(20);
    m_rps[s("CM_TOM_END_UF")] = c("CM_UF_CLI").left(2);
    m_rps[s("CM_TOM_END_CEP")] = c("CM_CEP_CLI").left(8);
    if (cfg.value(s("CM_OPC_ENVIO_EMAIL")).toString().trimmed() == QLatin1String("S"))
        m_rps[s("CM_TOM_EMAIL")] = (!c("CM_MAIL_CLI").trimmed().isEmpty() ? c("CM_MAIL_CLI") : c("CM_MAIL_SPED")).trimmed().left(100);
    const QString ref = s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ") + os.sNumero;
    m_rps[s("CM_DESC_RESUMIDA")] = ref.left(100);
    QString d = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        d += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(s("dd/MM/yyyy"));
    m_rps[s("CM_DESC_DET")] = d.left(1000);
    m_rps[s("CM_ALIQUOTA_APLICADA")] = 0.0;
    m_rps[s("CM_VAL_BRUTO")] = total.Reais();
    m_bEditando = true;
}

bool TPrepNFSeSiappa::Altera(const QString& sCampo, const QVariant& valor)
{
    if (Texto(s("CM_SITU_RPS")).trimmed() == Codigo(TSituacaoRps::Emitido)) {
        m_msg.Aviso(s("Essa NFS-e já foi emitida, portanto, não pode ser modificada."), kAviso);
        return false;
    }
    if (m_rps.value(sCampo) != valor) {
        m_rps[sCampo] = valor;
        m_bEditando = true;
    }
    return true;
}

bool TPrepNFSeSiappa::Salva()
{
    TGravacaoRpsNFSe g;
    for (const char* c : kNovosSiappa)
        g.novas << QString::fromLatin1(c);
    for (const char* c : kEditaveisSiappa)
        g.editaveis << QString::fromLatin1(c);
    // Issued, or being sent, meanwhile at another station: that row is not overwritten.
    g.sCondicao = s("COALESCE(CM_SITU_RPS, '') NOT IN (?, ?)");
    g.valoresCondicao = {Codigo(TSituacaoRps::Emitido), Codigo(TSituacaoRps::Enviado)};
    g.sRecusa = s("Esse RPS foi emitido ou excluído em outra estação. Os dados serão lidos novamente.");
    return grava(g);
}

QString TPrepNFSeSiappa::AlinhaDireita(const QString& sCaracteres, const QString& sTemp, int iTamanho)
{
    if (iTamanho <= 0)
        return {};
    const int n = iTamanho - int(sTemp.size());
    return (n > 0 ? sCaracteres.repeated(n) : QString()) .append(sTemp).left(iTamanho);
}

bool TPrepNFSeSiappa::descricao(const QString& sTexto)
{
    if (!Altera(s("CM_DESC_DET"), sTexto.left(1000)))
        return false;
    m_bEditando = true;
    return true;
}

bool TPrepNFSeSiappa::ComPreco()
{
    const QList<QVariantMap> svs =
        Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_DES_SOS, CM_VAL_SVS FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {iCodOs});
    QString t;
    bool primeiro = true;
    for (const QVariantMap& l : svs) {
        if (t.trimmed().size() >= 1000)
            continue;
        if (!primeiro)
            t += QLatin1Char('\r');
        primeiro = false;
        const QString desc = l.value(s("CM_DES_SOS")).toString();
        t += desc + s(" ")
             + AlinhaDireita(s("."), s("R$ ") + reais(TCentavos::DeColuna(l.value(s("CM_VAL_SVS"))).Reais()), 80 - int(desc.size()));
    }
    if (Campo(s("CM_POR_CNT_TRIB")).toDouble() > 0)
        t += s("\r\r\r- Valor aprox. de tributos R$ ") + reais(Campo(s("CM_VALOR_TRIB")).toDouble()) + s(" (")
             + reais(Campo(s("CM_POR_CNT_TRIB")).toDouble()) + s("% fonte ") + Texto(s("CM_FONTE_TRIB")) + s(")");
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    t += QLatin1Char('\r') + OrdemRpsZv::Referencia(os);
    return descricao(t);
}

bool TPrepNFSeSiappa::SemPreco()
{
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    QString t = s("OS N- ") + os.sNumero + s("\r") + os.sVeiculo + s(" - ") + os.sPlaca + s("\r");
    bool primeiro = true;
    for (const QVariantMap& l : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = ?"), {iCodOs})) {
        if (t.trimmed().size() >= 1000)
            continue;
        if (!primeiro)
            t += s(", ");
        primeiro = false;
        t += l.value(s("CM_DES_SOS")).toString();
    }
    return descricao(t);
}

bool TPrepNFSeSiappa::ConfereTomador(TDMPrincipal& p, IMensagens& msg, int iCodCli, bool bEmail)
{
    const QVariantMap c = Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    if (c.isEmpty()) {
        msg.Aviso(s("O cliente da NFS-e não foi encontrado no cadastro."), kAviso);
        return false;
    }
    auto v = [&](const char* col) { return c.value(QString::fromLatin1(col)).toString(); };
    QString faltas;
    const struct {
        bool bFalta;
        const char* texto;
    } itens[] = {{v("CM_RAZ_SOC").remove(QLatin1Char('&')).trimmed().isEmpty(), "- Razão Social/Nome\r"},
                 {v("CM_TIP_END").trimmed().isEmpty(), "- Tipo de entereço\r"},
                 {v("CM_END_CLI").isEmpty(), "- Endereço\r"},
                 {v("CM_NUM_END").isEmpty(), "- Número do endereço\r"},
                 {v("CM_BAI_CLI").isEmpty(), "- Bairro\r"},
                 {v("CM_UF_CLI").isEmpty(), "- UF\r"},
                 {v("CM_COD_MUN").isEmpty(), "- Reselecionar Município x UF\r"},
                 {v("CM_CEP_CLI").isEmpty(), "- CEP\r"},
                 {bEmail && v("CM_MAIL_CLI").isEmpty() && v("CM_MAIL_SPED").isEmpty(), "- E-mail do Cliente (e-mail ou e-mail SPED)\r"},
                 {v("CM_CNPJ_CLI").isEmpty(), "- CNPJ/CPF\r"}};
    for (const auto& i : itens)
        if (i.bFalta)
            faltas += s(i.texto);
    const QString doc = Texto::LimpaString(v("CM_CNPJ_CLI")).trimmed();
    if (const QString recusa = TomadorRpsNFSe::RecusaDocumento(doc); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    if (const QString recusa = CnpjNFSe::Recusa(doc, s("do tomador")); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    if (!faltas.isEmpty()) {
        msg.Aviso(s("Necessário informar/corrigir os seguintes dados do Cliente.\r") + faltas, kAviso);
        return false;
    }
    return true;
}

void TPrepNFSeSiappa::EscolheImpressao()
{
    const bool bSistema = m_msg.Pergunta(s("Imprimir no sistema(SIM)?\rImprimir no Navegador(NÃO)?"), kPergunta);
    m_cliente->ChamaImpressao(Texto(s("CM_URL_NFSE")), !bSistema);
}

void TPrepNFSeSiappa::Emitir()
{
    const QString st = Texto(s("CM_SITU_RPS")).trimmed();
    if (st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Cancelado))
        return;
    if (m_bEditando || m_iCodRps <= 0) {
        m_msg.Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    if (!m_msg.Pergunta(s("Verifique as informações, valores etc. da nota antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return;
    m_cliente->CarregarConfiguracoes();
    const bool bEmail =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_OPC_ENVIO_EMAIL FROM TAB_CFG_NFSE_SIAPPA WHERE CM_COD_CFG_SIAPPA = 1")).toString().trimmed()
        == QLatin1String("S");
    if (!ConfereTomador(m_p, m_msg, iCodCli > 0 ? iCodCli : Campo(s("CM_COD_CLI")).toInt(), bEmail) || recusaDoEnvio())
        return;
    if (!m_cliente->EnviodeRPS(m_iCodRps)) {
        m_msg.Aviso(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kSiappa, m_iCodRps, DesfechoEnvioNFSe::kFalhou,
                                                 DesfechoEnvioNFSe::kConsultaNaLista),
                    kAviso);
        Carrega(m_iCodRps);
        return;
    }
    Carrega(m_iCodRps);
    try {
        TUnitOfWork u(m_p.DBAUTO());
        OrdemRpsZv::GravaNumeroNota(m_p, Campo(s("CM_COD_OS")).toInt(),
                                    Campo(s("CM_RET_NUMERO")).isNull() ? QString() : QString::number(Campo(s("CM_RET_NUMERO")).toLongLong()));
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
    }
    if (m_msg.Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        EscolheImpressao();
}

void TPrepNFSeSiappa::Imprimir()
{
    if (Texto(s("CM_SITU_RPS")).trimmed() != Codigo(TSituacaoRps::Emitido)) {
        m_msg.Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return;
    }
    EscolheImpressao();
}

bool TPrepNFSeSiappa::ExcluirRPS()
{
    if (!ExclusaoRpsNFSe::Confirma(m_msg))
        return false;
    // An issued or cancelled note's row is the shop's only copy of it: its own right, as in the
    // engine's cities.
    Carrega(m_iCodRps);
    const QString st = Texto(s("CM_SITU_RPS")).trimmed();
    if (m_iCodRps > 0 && (st == Codigo(TSituacaoRps::Emitido) || st == Codigo(TSituacaoRps::Cancelado))
        && !m_p.TemAutorizacao(TPrepNFSeZv::kTelaExcluiNFSe))
        return false;
    if (m_iCodRps > 0 && !ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kSiappa, m_iCodRps, m_msg)) {
        Carrega(m_iCodRps);
        return false;
    }
    if (m_iCodRps <= 0)
        m_msg.Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
    m_rps.clear();
    m_iCodRps = -1;
    m_bEditando = false;
    return true;
}
