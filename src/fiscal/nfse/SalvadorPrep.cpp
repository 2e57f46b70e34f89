#include "fiscal/nfse/SalvadorPrep.h"

#include "fiscal/nfse/comum/TomadorRpsNFSe.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSeComum.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/NumeraRps.h"
#include "fiscal/nfse/comum/ValoresPagosNFSe.h"

#include <QSqlRecord>
#include <QUrl>

namespace {

// The columns the window edits and Salva writes.
const char* const kEditaveisSalvador[] = {"CM_SER_IE",         "CM_TIP_RPS",      "CM_NAT_OPE",      "CM_REG_ESP",       "CM_REG_TRIB",
                                  "CM_OPC_SIMPLES",    "CM_INC_ENT_CULT", "CM_ITEM_LIST_SV", "CM_CNAE",          "CM_COD_TRIB",
                                  "CM_COD_MUN",        "CM_DISCR_SV",     "CM_ISS_RET",      "CM_EXIG_ISS",      "CM_VAL_SV",
                                  "CM_VAL_DEDU",       "CM_VAL_PIS",      "CM_VAL_COFINS",   "CM_VAL_INSS",      "CM_VAL_IR",
                                  "CM_VAL_CSLL",       "CM_VAL_ISS",      "CM_VAL_ISS_RET",  "CM_VAL_OUTRAS_RET", "CM_BC_CALC",
                                  "CM_ALQ_SV",         "CM_VAL_LIQ_NFSE", "CM_VAL_DES_COND", "CM_VAL_DES_INCOND", "CM_COD_CLI",
                                  "CM_COD_SEG",        "CM_RAZ_SOC"};

QVariantMap cfgSalvador(TDMPrincipal& p)
{
    return Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT * FROM TAB_CFG_NFSE_SALVADOR WHERE CM_COD_CFG_SALVADOR = 1"));
}

TCentavos cent(const QVariantMap& m, const char* c) { return TCentavos::DeColuna(m.value(QLatin1String(c))); }

QString semE(QString t)
{
    t.remove(QLatin1Char('&'));
    return t.trimmed();
}

} // namespace

TPrepNFSeSalvador::TPrepNFSeSalvador(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : TLinhaRpsNFSe(principal, TabelasRpsNFSe::kSalvador, mensagens), m_janelas(janelas)
{
    CarregaCliente();
}

TPrepNFSeSalvador::~TPrepNFSeSalvador() = default;

void TPrepNFSeSalvador::CarregaCliente()
{
    m_cliente = std::make_unique<TFrmNFSeSalvador>(m_p, m_janelas, &m_msg);
    m_cliente->CarregarConfiguracoes();
}

bool TPrepNFSeSalvador::Abre(int iCodRps)
{
    if (iCodRps > 0)
        return Carrega(iCodRps);
    NovoRps();
    return true;
}

void TPrepNFSeSalvador::carregada()
{
    if (m_rps.value(s("CM_COD_CLI")).toInt() > 0)
        iCodCli = m_rps.value(s("CM_COD_CLI")).toInt();
}

void TPrepNFSeSalvador::NovoRps()
{
    const QVariantMap cfg = cfgSalvador(m_p);
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    m_rps.clear();
    m_iCodRps = -1;
    m_rps[s("CM_SITU_RPS")] = Codigo(TSituacaoRps::Preparado);
    m_rps[s("CM_STA_TUS")] = s("N");
    for (const char* c : {"CM_SER_IE", "CM_TIP_RPS", "CM_NAT_OPE", "CM_REG_ESP", "CM_REG_TRIB", "CM_OPC_SIMPLES", "CM_INC_ENT_CULT",
                          "CM_ITEM_LIST_SV", "CM_CNAE", "CM_COD_TRIB", "CM_COD_MUN", "CM_ISS_RET", "CM_EXIG_ISS"})
        m_rps[QLatin1String(c)] = cfg.value(QLatin1String(c)).toString().trimmed();
    m_rps[s("CM_COD_OS")] = iCodOs;
    m_rps[s("CM_COD_CLI")] = iCodCli;
    m_rps[s("CM_COD_SEG")] = -1;
    m_rps[s("CM_RAZ_SOC")] =
        Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString().left(150);
    QString d = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        d += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(s("dd/MM/yyyy"));
    m_rps[s("CM_DISCR_SV")] = d;
    m_rps[s("CM_ALQ_SV")] = cfg.value(s("CM_ALQ_ISS")).toDouble();
    m_rps[s("CM_VAL_SV")] = vTotSv.Reais();
    for (const char* c : {"CM_VAL_ISS_RET", "CM_VAL_DES_COND", "CM_VAL_DES_INCOND"})
        m_rps[QLatin1String(c)] = 0.0;
    calcula(vTotSv);
    m_bEditando = true;
}

void TPrepNFSeSalvador::calcula(TCentavos base)
{
    const QVariantMap cfg = cfgSalvador(m_p);
    m_rps[s("CM_VAL_DEDU")] = 0.0;
    m_rps[s("CM_VAL_OUTRAS_RET")] = 0.0;
    m_rps[s("CM_BC_CALC")] = base.Reais();
    const QString modo = cfg.value(s("CM_TIP_DES_SV")).toString().trimmed();
    if (modo == QLatin1String("I")) {
        m_rps[s("CM_VAL_DES_COND")] = 0.0;
        m_rps[s("CM_VAL_DES_INCOND")] = vTotDesc.Reais();
    } else if (modo == QLatin1String("C")) {
        m_rps[s("CM_VAL_DES_COND")] = vTotDesc.Reais();
        m_rps[s("CM_VAL_DES_INCOND")] = 0.0;
    } else if (modo == QLatin1String("A")) {
        m_rps[s("CM_VAL_SV")] = (base - vTotDesc).Reais();
        m_rps[s("CM_BC_CALC")] = (base - vTotDesc).Reais();
        m_rps[s("CM_VAL_DES_COND")] = 0.0;
        m_rps[s("CM_VAL_DES_INCOND")] = 0.0;
    }
    // The withholdings on what the taker pays, by a taker that withholds (an insurer is a company), of
    // the RPS's day (no PIS nor COFINS from their extinction).
    const TCentavos pago = ValoresPagosNFSe::Pago(cent(m_rps, "CM_VAL_SV"), cent(m_rps, "CM_VAL_DES_INCOND"), cent(m_rps, "CM_VAL_DES_COND"));
    auto alqRet = [&](const char* c) { return cfg.value(QLatin1String(c)).toDouble(); };
    const ValoresPagosNFSe::TRetencoes ret = ValoresPagosNFSe::Retencoes(
        pago,
        {alqRet("CM_ALQ_PIS"), alqRet("CM_ALQ_COFINS"), alqRet("CM_ALQ_INSS"), alqRet("CM_ALQ_IR"), alqRet("CM_ALQ_CSLL")},
        m_rps.value(s("CM_COD_SEG")).toInt() > 0 || ValoresPagosNFSe::TomadorRetem(m_p, m_rps.value(s("CM_COD_CLI")).toInt()),
        ValoresPagosNFSe::DiaDoRps(m_p, m_rps.value(s("CM_DAT_EMI"))));
    ValoresPagosNFSe::Escreve(m_rps, ret);
    const double alq = cfg.value(s("CM_ALQ_ISS")).toDouble();
    const TCentavos bc = cent(m_rps, "CM_BC_CALC");
    if (Texto(s("CM_ISS_RET")).trimmed() == QLatin1String("2"))
        m_rps[s("CM_VAL_ISS_RET")] = 0.0;
    else if (alq > 0 && bc.Positivo())
        m_rps[s("CM_VAL_ISS_RET")] = bc.Percentual(alq).Reais();
    m_rps[s("CM_VAL_ISS")] = alq > 0 && bc.Positivo() ? bc.Percentual(alq).Reais() : 0.0;
    const TCentavos liq = cent(m_rps, "CM_VAL_SV") - cent(m_rps, "CM_VAL_PIS") - cent(m_rps, "CM_VAL_COFINS") - cent(m_rps, "CM_VAL_INSS")
                          - cent(m_rps, "CM_VAL_IR") - cent(m_rps, "CM_VAL_CSLL") - cent(m_rps, "CM_VAL_ISS_RET")
                          - cent(m_rps, "CM_VAL_OUTRAS_RET") - cent(m_rps, "CM_VAL_DES_COND") - cent(m_rps, "CM_VAL_DES_INCOND");
    m_rps[s("CM_VAL_LIQ_NFSE")] = liq.Reais();
}

void TPrepNFSeSalvador::RecalcRPS()
{
    vTotSv = cent(m_rps, "CM_VAL_SV");
    calcula(vTotSv);
    m_bEditando = true;
}

void TPrepNFSeSalvador::DescricaoDosServicos()
{
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    QString d = s("OS N- ") + os.sNumero + s("\r") + os.sVeiculo + s(" -") + s(" ") + os.sPlaca + s("\r");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"), {iCodOs});
    bool primeira = true;
    while (q.next() && d.trimmed().size() < 2000) {
        if (!primeira)
            d += s(", ");
        d += q.value(0).toString();
        primeira = false;
    }
    Altera(s("CM_DISCR_SV"), d.left(2000));
}

bool TPrepNFSeSalvador::Salva()
{
    if (!m_bEditando)
        return true;
    if (Texto(s("CM_DISCR_SV")).size() > 2000) {
        m_msg.Aviso(s("A discriminação dos serviços pode ter no máximo 2000 caracteres."), kAviso);
        return false;
    }
    TGravacaoRpsNFSe g;
    g.novas = {s("CM_SITU_RPS"), s("CM_STA_TUS"), s("CM_COD_OS")};
    for (const char* c : kEditaveisSalvador)
        g.editaveis << QLatin1String(c);
    // A row sent or issued meanwhile keeps what it was sent with.
    g.sCondicao = s("CM_SITU_RPS <> ? AND CM_SITU_RPS <> ?");
    g.valoresCondicao = {Codigo(TSituacaoRps::Enviado), Codigo(TSituacaoRps::Emitido)};
    return grava(g);
}

void TPrepNFSeSalvador::Cancela()
{
    if (m_iCodRps > 0)
        Carrega(m_iCodRps);
    else
        NovoRps();
}

bool TPrepNFSeSalvador::numera()
{
    TNumeracaoRpsNFSe n{s("TAB_CFG_NFSE_SALVADOR"), s("CM_COD_CFG_SALVADOR"), s("TAB_RPS_SALVADOR"), s("CM_COD_RPS_SALVADOR")};
    // The batch of the day, given with the number while the settings row is held.
    n.lote = [this](const QDate& dia) {
        QSqlDatabase db = m_p.DBAUTO();
        QSqlQuery l = Sql::Consulta(db, s("UPDATE TAB_LOTE_SALVADOR SET CM_NUM_LOTE = CM_NUM_LOTE + 1 WHERE CM_DAT_EMI = ? RETURNING CM_NUM_LOTE"),
                                    {dia});
        // A RETURNING that updated nothing still gives a row, of nulls.
        if (l.next() && !l.value(0).isNull())
            return QString::number(l.value(0).toLongLong());
        const qint64 lote = FamiliaSalvador::PrimeiroLote(dia);
        const int chave = m_p.Incrementa(s("TAB_LOTE_SALVADOR"), s("CM_COD_LOTE_SALVADOR"));
        if (chave <= 0)
            return QString();
        ExecutaComando(db, s("INSERT INTO TAB_LOTE_SALVADOR (CM_COD_LOTE_SALVADOR, CM_DAT_EMI, CM_NUM_LOTE) VALUES (?, ?, ?)"), {chave, dia, lote});
        return QString::number(lote);
    };
    try {
        if (NumeraRps(m_p, n, m_iCodRps) != TNumeroRps::Numerado)
            return false;
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    return true;
}

bool TPrepNFSeSalvador::confereTomador()
{
    const int cli = Campo(s("CM_COD_CLI")).toInt(), seg = Campo(s("CM_COD_SEG")).toInt();
    QVariantMap t;
    QString cab;
    if (cli > 0) {
        cab = s("Necessário informar/corrigir os seguintes dados do Cliente.\r");
        t = Sql::PrimeiraLinha(m_p.DBAUTO(),
                               s("SELECT CM_RAZ_SOC NOME, CM_END_CLI ENDE, CM_NUM_END NUM, CM_BAI_CLI BAI, CM_UF_CLI UF, CM_COD_MUN MUN, "
                                 "CM_CEP_CLI CEP, CM_CNPJ_CLI CPFCNPJ FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                               {cli});
    } else if (seg > 0) {
        cab = s("Necessário informar/corrigir os seguintes dados da Seguradora.\r");
        t = Sql::PrimeiraLinha(m_p.DBAUTO(),
                               s("SELECT CM_NOM_SEG NOME, CM_END ENDE, CM_NUM_END NUM, CM_BAI BAI, CM_UF UF, CM_COD_MUN MUN, CM_CEP CEP, "
                                 "CM_CNPJ CPFCNPJ FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"),
                               {seg});
    }
    // Salvador takes no note without a taker.
    if (t.isEmpty()) {
        m_msg.Aviso(s("A NFS-e de Salvador precisa de um destinatário (cliente ou seguradora) cadastrado."), kAviso);
        return false;
    }
    auto v = [&](const char* c) { return t.value(QLatin1String(c)).toString().trimmed(); };
    QString faltas;
    if (semE(v("NOME")).isEmpty())
        faltas += s("- Razão Social/Nome\r");
    if (v("ENDE").isEmpty())
        faltas += s("- Endereço\r");
    if (v("NUM").isEmpty())
        faltas += s("- Número do endereço\r");
    if (v("BAI").isEmpty())
        faltas += s("- Bairro\r");
    if (v("UF").isEmpty())
        faltas += s("- UF\r");
    if (v("MUN").isEmpty())
        faltas += s("- Reselecionar Município x UF\r");
    if (v("CEP").isEmpty())
        faltas += s("- CEP\r");
    const QString doc = Texto::LimpaString(v("CPFCNPJ")).remove(QLatin1Char(' '));
    if (doc.isEmpty())
        faltas += s("- CNPJ/CPF\r");
    else if (const QString recusa = TomadorRpsNFSe::RecusaDocumento(doc); !recusa.isEmpty()) {
        m_msg.Aviso(recusa, kAviso);
        return false;
    } else if (const QString recusa = CnpjNFSe::Recusa(doc, s("do tomador")); !recusa.isEmpty()) {
        m_msg.Aviso(recusa, kAviso);
        return false;
    }
    if (!faltas.isEmpty()) {
        m_msg.Aviso(cab + faltas, kAviso);
        return false;
    }
    return true;
}

void TPrepNFSeSalvador::ofereceImpressao()
{
    const QString url = Texto(s("CM_URL_NFSE")).trimmed();
    if (url.size() < 3) {
        if (MenuImpressao)
            MenuImpressao();
        return;
    }
    if (m_msg.Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        m_cliente->ChamaImpressao(url, false);
}

void TPrepNFSeSalvador::emitida()
{
    Carrega(m_iCodRps);
    ofereceImpressao();
}

QString TPrepNFSeSalvador::consultaLote()
{
    const QString r = m_cliente->ConsultaLote(m_iCodRps);
    Carrega(m_iCodRps);
    if (r.trimmed().isEmpty())
        m_msg.Aviso(s("A consulta do lote de RPS falhou. Tente novamente."), kAviso);
    else if (r == Codigo(TSituacaoRps::Emitido))
        emitida();
    return r;
}

void TPrepNFSeSalvador::Emitir()
{
    if (m_bEditando || m_iCodRps <= 0) {
        m_msg.Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    m_cliente->CarregarConfiguracoes();
    Carrega(m_iCodRps);
    const QString em = Codigo(TSituacaoRps::Emitido), ca = Codigo(TSituacaoRps::Cancelado), ev = Codigo(TSituacaoRps::Enviado);
    const QString situ = Texto(s("CM_SITU_RPS")).trimmed();
    // A cancelled or issued RPS is consulted or printed, never sent again.
    if (situ == ca) {
        if (m_msg.Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta)) {
            const QString r = m_cliente->ConsultaNFSe(m_iCodRps);
            Carrega(m_iCodRps);
            if (r.isEmpty())
                m_msg.Aviso(s("A consulta do lote de RPS falhou. Tente novamente."), kAviso);
        }
        return;
    }
    if (situ == em) {
        ofereceImpressao();
        return;
    }
    // Sent: consulted before anything goes again; a lost send the provider does not know comes
    // back "PR" and may then go.
    if (situ == ev) {
        const QString r = consultaLote();
        if (Texto(s("CM_SITU_RPS")).trimmed() != Codigo(TSituacaoRps::Preparado) || r.isEmpty())
            return;
    }
    if (!m_msg.Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return;
    if (!confereTomador() || recusaDoEnvio())
        return;
    if (Texto(s("CM_NUM_RPS")).trimmed().isEmpty() && !numera()) {
        m_msg.Aviso(s("Não foi possível numerar o RPS. Tente novamente."), kAviso);
        Carrega(m_iCodRps);
        return;
    }
    Carrega(m_iCodRps);
    if (!m_cliente->EnviarRPS(m_iCodRps)) {
        Carrega(m_iCodRps);
        m_msg.Aviso(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kSalvador, m_iCodRps), kAviso);
        return;
    }
    Carrega(m_iCodRps);
    if (Texto(s("CM_SITU_RPS")).trimmed() != ev)
        return;
    // The provider processes the batch on its own time: the countdown, then the consult.
    m_janelas.Progresso(s("AGUARDANDO PROCESSAMENTO"));
    for (int n = 24; n >= -1; --n) {
        m_janelas.Progresso(s("PROCESSANDO (") + QString::number(n) + s(")"));
        m_janelas.Espera(1000);
    }
    m_janelas.FimProgresso();
    consultaLote();
}

bool TPrepNFSeSalvador::ExcluirRPS()
{
    if (!ExclusaoRpsNFSe::Confirma(m_msg))
        return false;
    if (m_iCodRps > 0 && !ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kSalvador, m_iCodRps, m_msg)) {
        Carrega(m_iCodRps);
        return false;
    }
    if (m_iCodRps <= 0)
        m_msg.Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
    m_iCodRps = -1;
    return true;
}

int TPrepNFSeSalvador::CodTomador(bool bSeguradora) const
{
    const int i = Campo(bSeguradora ? s("CM_COD_SEG") : s("CM_COD_CLI")).toInt();
    return i > 0 ? i : -1;
}

QStringList TPrepNFSeSalvador::DadosTomador() const
{
    const bool bSeguradora = CodTomador(true) > 0;
    return ModuloNFSeComum::DadosTomador(m_p, bSeguradora, CodTomador(bSeguradora), Texto(s("CM_RAZ_SOC")));
}

bool TPrepNFSeSalvador::TrocaTomador(bool bSeguradora, int iCodigo)
{
    if (iCodigo <= 0)
        return false;
    const ModuloNFSeComum::TColunasTomador& c = bSeguradora ? ModuloNFSeComum::kTomadorSeguradora : ModuloNFSeComum::kTomadorCliente;
    const QSqlRecord r = ModuloNFSeComum::Tomador(m_p, c, iCodigo);
    if (r.isEmpty())
        return false;
    const int cli = Campo(s("CM_COD_CLI")).toInt(), seg = Campo(s("CM_COD_SEG")).toInt();
    const TomadorRpsNFSe::TTroca troca = TomadorRpsNFSe::Troca(m_iCodRps, bSeguradora, cli, seg, iCodigo);
    Altera(s("CM_COD_CLI"), troca.iCodCli);
    Altera(s("CM_COD_SEG"), troca.iCodSeg);
    Altera(s("CM_RAZ_SOC"), ModuloNFSeComum::TextoCol(r, c.nome).left(150));
    if (!Salva())
        return false;
    // A new RPS has its key only now.
    const TomadorRpsNFSe::TTroca gravada = TomadorRpsNFSe::Troca(m_iCodRps, bSeguradora, cli, seg, iCodigo);
    if (!gravada.sRegistro.isEmpty())
        m_p.RegistraLOG(gravada.sTipoRegistro, gravada.sRegistro);
    if (!bSeguradora)
        iCodCli = iCodigo;
    return Carrega(m_iCodRps);
}

void TPrepNFSeSalvador::AbreAjuda(TomadorRpsNFSe::TAjuda ajuda)
{
    TomadorRpsNFSe::AbreAjuda(m_msg, [this](const QUrl& url) { return m_janelas.AbreNavegador(url); }, ajuda);
}

void TPrepNFSeSalvador::LocalDoServico(bool bTomador)
{
    const QString mun =
        bTomador ? Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {Campo(s("CM_COD_CLI"))}).toString()
                 : Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString();
    // A source with no city (a taker who is no customer, a register left blank) keeps the RPS's.
    if (mun.trimmed().isEmpty())
        return;
    Altera(s("CM_COD_MUN"), mun.trimmed());
    Salva();
}
