#include "fiscal/nfse/BethaPrep.h"

#include "fiscal/nfse/comum/TomadorRpsNFSe.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"
#include "fiscal/nfse/comum/ExclusaoRpsNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/EmitenteNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/comum/NumeraRps.h"

#include <QSqlRecord>

namespace {

// The columns the window edits and Salva writes.
const QStringList& editaveisBetha()
{
    static const QStringList c = {
        QStringLiteral("CM_SER_IE"),        QStringLiteral("CM_TIP_RPS"),        QStringLiteral("CM_NAT_OPE"),
        QStringLiteral("CM_REG_ESP"),       QStringLiteral("CM_REG_TRIB"),       QStringLiteral("CM_OPC_SIMPLES"),
        QStringLiteral("CM_INC_ENT_CULT"),  QStringLiteral("CM_ITEM_LIST_SV"),   QStringLiteral("CM_CNAE"),
        QStringLiteral("CM_DISCR_SV"),      QStringLiteral("CM_ISS_RET"),        QStringLiteral("CM_VAL_SV"),
        QStringLiteral("CM_VAL_DEDU"),      QStringLiteral("CM_VAL_PIS"),        QStringLiteral("CM_VAL_COFINS"),
        QStringLiteral("CM_VAL_INSS"),      QStringLiteral("CM_VAL_IR"),         QStringLiteral("CM_VAL_CSLL"),
        QStringLiteral("CM_VAL_ISS"),       QStringLiteral("CM_VAL_OUTRAS_RET"), QStringLiteral("CM_BC_CALC"),
        QStringLiteral("CM_ALQ_SV"),        QStringLiteral("CM_VAL_LIQ_NFSE"),   QStringLiteral("CM_VAL_ISS_RET"),
        QStringLiteral("CM_VAL_DES_COND"),  QStringLiteral("CM_VAL_DES_INCOND"), QStringLiteral("CM_COD_TRIB"),
        QStringLiteral("CM_COD_MUN")};
    return c;
}

struct TTaxasBetha {
    double pis = 0, cofins = 0, inss = 0, ir = 0, csll = 0, iss = 0;
};

QVariantMap linhaCfgBetha(const QSqlDatabase& db)
{
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT * FROM TAB_CFG_NFSE_BETHA WHERE CM_COD_CFG_BETHA = 1"));
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r[rec.fieldName(i).toUpper()] = q.value(i);
    }
    return r;
}

QString semCaracteres(QString t, const QString& fora)
{
    for (const QChar c : fora)
        t.remove(c);
    return t;
}

} // namespace

TPrepNFSeBetha::TPrepNFSeBetha(TDMPrincipal& principal, IJanelasNFSeZv& janelas, bool bGinfes, IMensagens* mensagens)
    : TLinhaRpsNFSe(principal, TabelasRpsNFSe::kBetha, mensagens), m_janelas(janelas), m_bGinfes(bGinfes)
{
    CarregaCliente();
}

TPrepNFSeBetha::~TPrepNFSeBetha() = default;

void TPrepNFSeBetha::CarregaCliente()
{
    if (m_bGinfes)
        m_cliente = std::make_unique<TFrmNFse_Ginfes>(m_p, m_janelas);
    else
        m_cliente = std::make_unique<TFrmNFse_Betha>(m_p, m_janelas);
    m_cliente->CarregaConfiguracoes();
    m_cliente->bPrepNFSE = true;
    m_cliente->iCodRps = m_iCodRps;
}

bool TPrepNFSeBetha::Abre(int iCodRps)
{
    if (iCodRps > 0)
        return Carrega(iCodRps);
    NovoRps();
    return true;
}

void TPrepNFSeBetha::carregada() { m_cliente->iCodRps = m_iCodRps; }

void TPrepNFSeBetha::NovoRps()
{
    const QVariantMap cfg = linhaCfgBetha(m_p.DBAUTO());
    const TOrdemRpsZv os = OrdemRpsZv::Le(m_p, iCodOs);
    m_rps.clear();
    m_iCodRps = -1;
    m_rps[QStringLiteral("CM_SITU_RPS")] = Codigo(TSituacaoRps::Preparado);
    m_rps[QStringLiteral("CM_STA_TUS")] = QStringLiteral("N");
    for (const char* c : {"CM_SER_IE", "CM_TIP_RPS", "CM_NAT_OPE", "CM_REG_ESP", "CM_REG_TRIB", "CM_OPC_SIMPLES", "CM_INC_ENT_CULT",
                          "CM_ITEM_LIST_SV", "CM_CNAE", "CM_COD_TRIB", "CM_COD_MUN", "CM_ISS_RET"})
        m_rps[QString::fromLatin1(c)] = cfg.value(QString::fromLatin1(c)).toString().trimmed();
    m_rps[QStringLiteral("CM_COD_OS")] = iCodOs;
    m_rps[QStringLiteral("CM_COD_CLI")] = iCodCli;
    m_rps[QStringLiteral("CM_RAZ_SOC")] =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString();
    QString d = OrdemRpsZv::Referencia(os);
    if (os.dSaida.isValid())
        d += s("\rDATA DE SAÍDA DO VEÍCULO:") + os.dSaida.toString(QStringLiteral("dd/MM/yyyy"));
    m_rps[QStringLiteral("CM_DISCR_SV")] = d;
    m_rps[QStringLiteral("CM_ALQ_SV")] = cfg.value(QStringLiteral("CM_ALQ_ISS")).toDouble();
    m_rps[QStringLiteral("CM_VAL_SV")] = dTotSv;
    m_rps[QStringLiteral("CM_VAL_DEDU")] = 0.0;
    for (const char* c : {"CM_VAL_ISS_RET", "CM_VAL_OUTRAS_RET", "CM_VAL_DES_COND"})
        m_rps[QString::fromLatin1(c)] = 0.0;
    m_rps[QStringLiteral("CM_VAL_DES_INCOND")] = m_bGinfes ? TCentavos::DeReais(dTotDesc).Reais() : 0.0;
    calcula(true);
    m_bEditando = true;
}

void TPrepNFSeBetha::calcula(bool /*bNovo*/) { calculaValores(linhaCfgBetha(m_p.DBAUTO()), false); }

void TPrepNFSeBetha::RecalcRPS()
{
    dTotSv = m_rps.value(QStringLiteral("CM_VAL_SV")).toDouble();
    if (!m_bGinfes)
        for (const char* c : {"CM_VAL_DEDU", "CM_VAL_ISS_RET", "CM_VAL_OUTRAS_RET", "CM_VAL_DES_COND", "CM_VAL_DES_INCOND"})
            m_rps[QString::fromLatin1(c)] = 0.0;
    calcula(false);
    m_bEditando = true;
}

bool TPrepNFSeBetha::Salva() { return gravaPreparadoAbrasf(editaveisBetha(), false); }

void TPrepNFSeBetha::Cancela()
{
    if (m_iCodRps > 0)
        Carrega(m_iCodRps);
    else
        NovoRps();
}

QString TPrepNFSeBetha::Municipio() const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"),
                         {Texto(QStringLiteral("CM_COD_MUN")).trimmed()})
        .toString();
}

qint64 TPrepNFSeBetha::PrimeiroLoteBetha(const QDate& d) { return d.toString(QStringLiteral("ddMMyy")).toLongLong() * 10 + 1; }

QString TPrepNFSeBetha::LoteGinfes(const QDate& d, int iRpsDoDia)
{
    return d.toString(QStringLiteral("ddMMyy")) + QString::number(iRpsDoDia + 1);
}

bool TPrepNFSeBetha::verificaTomador(QString& sEmail)
{
    return FamiliaBetha::ConfereTomador(m_p, msg(), Campo(QStringLiteral("CM_COD_CLI")).toInt(), sEmail);
}

bool FamiliaBetha::ConfereTomador(TDMPrincipal& p, IMensagens& mensagens, int iCodCli, QString& sEmail)
{
    auto msg = [&]() -> IMensagens& { return mensagens; };
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                QStringLiteral("SELECT CM_RAZ_SOC, CM_END_CLI, CM_NUM_END, CM_BAI_CLI, CM_UF_CLI, CM_COD_MUN, "
                                               "CM_CEP_CLI, CM_MAIL_CLI, CM_MAIL_SPED, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {iCodCli});
    if (!q.next()) {
        msg().Aviso(s("O cliente da NFS-e não foi encontrado no cadastro."), kAviso);
        return false;
    }
    auto v = [&](int i) { return q.value(i).toString().trimmed(); };
    QString faltas;
    const QString nome = semCaracteres(v(0), QStringLiteral("&"));
    if (nome.isEmpty())
        faltas += s("- Razão Social/Nome\r");
    else if (nome.contains(QLatin1Char('<')) || nome.contains(QLatin1Char('>')))
        faltas += s("- Razão Social/Nome (sem os caracteres < e >)\r");
    if (v(1).isEmpty())
        faltas += s("- Endereço\r");
    if (v(2).isEmpty())
        faltas += s("- Número do endereço\r");
    if (v(3).isEmpty())
        faltas += QStringLiteral("- Bairro\r");
    if (v(4).isEmpty())
        faltas += QStringLiteral("- UF\r");
    if (v(5).isEmpty())
        faltas += s("- Reselecionar Município x UF\r");
    if (v(6).isEmpty())
        faltas += QStringLiteral("- CEP\r");
    sEmail = !v(7).isEmpty() ? v(7) : v(8);
    if (sEmail.isEmpty())
        faltas += s("- E-mail do Cliente (e-mail ou e-mail SPED)\r");
    const QString doc = Texto::LimpaString(v(9)).remove(QLatin1Char(' '));
    if (doc.isEmpty())
        faltas += QStringLiteral("- CNPJ/CPF\r");
    else if (const QString recusa = TomadorRpsNFSe::RecusaDocumento(doc); !recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return false;
    } else if (const QString recusa = CnpjNFSe::Recusa(doc, s("do tomador")); !recusa.isEmpty()) {
        msg().Aviso(recusa, kAviso);
        return false;
    }
    if (!faltas.isEmpty()) {
        msg().Aviso(s("Necessário informar/corrigir os seguintes dados do Cliente.\r") + faltas, kAviso);
        return false;
    }
    return true;
}

bool TPrepNFSeBetha::numera()
{
    TNumeracaoRpsNFSe n{QStringLiteral("TAB_CFG_NFSE_BETHA"), QStringLiteral("CM_COD_CFG_BETHA"), QStringLiteral("TAB_RPS_BETHA"),
                    QStringLiteral("CM_COD_RPS_BETHA")};
    // The lote of the day, given with the number while the settings row is held.
    n.lote = [this](const QDate& dia) {
        QSqlDatabase db = m_p.DBAUTO();
        if (m_bGinfes)
            return LoteGinfes(dia, Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_BETHA WHERE CM_DAT_EMI = ?"), {dia}).toInt());
        QSqlQuery l = Sql::Consulta(db, QStringLiteral("UPDATE TAB_LOTE_BETHA SET CM_NUM_LOTE = CM_NUM_LOTE + 1 WHERE CM_DAT_EMI = ? "
                                                       "RETURNING CM_NUM_LOTE"),
                                    {dia});
        // A RETURNING that updated nothing still gives a row, of nulls.
        if (l.next() && !l.value(0).isNull())
            return QString::number(l.value(0).toLongLong());
        const qint64 primeiro = PrimeiroLoteBetha(dia);
        const int chave = m_p.Incrementa(QStringLiteral("TAB_LOTE_BETHA"), QStringLiteral("CM_COD_LOTE_BETHA"));
        if (chave <= 0)
            return QString();
        ExecutaComando(db, QStringLiteral("INSERT INTO TAB_LOTE_BETHA (CM_COD_LOTE_BETHA, CM_NUM_LOTE, CM_DAT_EMI) VALUES (?, ?, ?)"),
                       {chave, primeiro, dia});
        return QString::number(primeiro);
    };
    try {
        if (NumeraRps(m_p, n, m_iCodRps) != TNumeroRps::Numerado)
            return false;
    } catch (const TErroBanco& e) {
        msg().Aviso(e.Mensagem(), kAviso);
        return false;
    }
    return true;
}

TRpsBetha TPrepNFSeBetha::ValoresEnvio(const QString& sEmissao)
{
    TRpsBetha r;
    const QDate dia = m_p.DataServidor();
    r.sNumRPS = Texto(QStringLiteral("CM_NUM_RPS")).trimmed();
    r.sIdRPS = m_cliente->GeraIdRPS(Texto(QStringLiteral("CM_COD_MUN")).trimmed(), r.sNumRPS, dia.toString(QStringLiteral("ddMMyyyy")));
    r.sSerie = Texto(QStringLiteral("CM_SER_IE")).trimmed();
    r.sTipoRPS = Texto(QStringLiteral("CM_TIP_RPS")).trimmed();
    r.sEmissao = sEmissao;
    r.sNatOpe = Texto(QStringLiteral("CM_NAT_OPE")).trimmed();
    r.sOpcSimples = Texto(QStringLiteral("CM_OPC_SIMPLES")).trimmed();
    r.sIncentCult = Texto(QStringLiteral("CM_INC_ENT_CULT")).trimmed();
    r.sRegEspTrib = Texto(QStringLiteral("CM_REG_ESP")).trimmed();
    r.sIssRet = Texto(QStringLiteral("CM_ISS_RET")).trimmed();
    r.sItemListaServico = Texto(QStringLiteral("CM_ITEM_LIST_SV")).trimmed();
    r.sCNAE = Texto(QStringLiteral("CM_CNAE")).trimmed();
    r.sCodTribMun = Texto(QStringLiteral("CM_COD_TRIB")).trimmed();
    QString d = semCaracteres(::Texto::DoisPontosNFSe(Texto(QStringLiteral("CM_DISCR_SV"))), s("&;\nºª"));
    r.sDiscriminacao = d.replace(QLatin1Char('\r'), QStringLiteral(", "));
    r.sCodMun = Texto(QStringLiteral("CM_COD_MUN")).trimmed();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_CNPJ_CLI, CM_RAZ_SOC, CM_END_CLI, CM_NUM_END, CM_COM_PLE, CM_BAI_CLI, "
                                               "CM_COD_MUN, CM_UF_CLI, CM_CEP_CLI, CM_TEL1_CLI, CM_MAIL_CLI, CM_MAIL_SPED "
                                               "FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                {Campo(QStringLiteral("CM_COD_CLI"))});
    if (q.next()) {
        auto v = [&](int i) { return semCaracteres(q.value(i).toString(), QStringLiteral("&")); };
        r.sCpfCnpjCli = Texto::LimpaString(q.value(0).toString()).remove(QLatin1Char(' '));
        r.sRazSocCli = semCaracteres(q.value(1).toString(), s("&ºª")).trimmed();
        r.sEndCli = v(2);
        r.sNumEndCli = v(3).trimmed();
        r.sCompleCli = v(4);
        r.sBaiCli = v(5).trimmed();
        r.sCodMunCli = v(6).trimmed();
        r.sUFCli = v(7).trimmed();
        r.sCEPCli = Texto::LimpaString(v(8)).remove(QLatin1Char(' '));
        r.sTelefone = Texto::LimpaString(q.value(9).toString()).remove(QLatin1Char(' '));
        r.sEmail = !v(10).trimmed().isEmpty() ? v(10).trimmed() : v(11).trimmed();
    }
    auto d2 = [&](const char* c) { return TCentavos::DeColuna(m_rps.value(QString::fromLatin1(c))).Reais(); };
    r.dValorSV = d2("CM_VAL_SV");
    r.dValorDedu = d2("CM_VAL_DEDU");
    r.dPis = d2("CM_VAL_PIS");
    r.dCofins = d2("CM_VAL_COFINS");
    r.dInss = d2("CM_VAL_INSS");
    r.dIR = d2("CM_VAL_IR");
    r.dCsll = d2("CM_VAL_CSLL");
    r.dIss = d2("CM_VAL_ISS");
    r.dOutrasRet = d2("CM_VAL_OUTRAS_RET");
    r.dBcCalc = d2("CM_BC_CALC");
    r.dAliquota = m_rps.value(QStringLiteral("CM_ALQ_SV")).toDouble();
    r.dValLiqNFSe = d2("CM_VAL_LIQ_NFSE");
    r.dIssRet = d2("CM_VAL_ISS_RET");
    r.dDescCond = d2("CM_VAL_DES_COND");
    r.dDescIncond = d2("CM_VAL_DES_INCOND");
    r.bRegEspecial = r.sRegEspTrib == QLatin1String("1");
    return r;
}

void TPrepNFSeBetha::ofereceImpressao()
{
    if (msg().Pergunta(s("Deseja visualizar/imprimir a NFS-e agora?"), kPergunta))
        m_cliente->ChamaImpressao(Texto(QStringLiteral("CM_URL_NFSE")));
}

void TPrepNFSeBetha::consultaRps()
{
    const QString r = m_cliente->ConsultarNFSeRPS(Texto(QStringLiteral("CM_NUM_RPS")).trimmed(), Texto(QStringLiteral("CM_SER_IE")).trimmed(),
                                                  Texto(QStringLiteral("CM_TIP_RPS")).trimmed());
    Carrega(m_iCodRps);
    if (r == Codigo(TSituacaoRps::Emitido))
        ofereceImpressao();
}

void TPrepNFSeBetha::Emitir()
{
    if (m_bEditando || m_iCodRps <= 0) {
        msg().Aviso(s("Salve as alterações na NFS-e antes de EMITIR."), kAviso);
        return;
    }
    if (!EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return;
    m_cliente->CarregaConfiguracoes();
    Carrega(m_iCodRps);
    const QString em = Codigo(TSituacaoRps::Emitido), ca = Codigo(TSituacaoRps::Cancelado), ev = Codigo(TSituacaoRps::Enviado);
    QString situ = Texto(QStringLiteral("CM_SITU_RPS")).trimmed();
    // A cancelled RPS is consulted, never sent again: a new NFS-e comes from the order's new-RPS road.
    if (situ == ca) {
        if (msg().Pergunta(s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"), kPergunta))
            consultaRps();
        if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == ca)
            msg().Aviso(s("A NFS-e está cancelada."), kAviso);
        return;
    }
    // An issued one offers its print only.
    if (situ == em) {
        consultaRps();
        return;
    }
    if (situ == ev) {
        const QString prot = Texto(QStringLiteral("CM_NUM_PROT")).trimmed();
        const QString lote = prot.isEmpty() ? QStringLiteral("0") : m_cliente->ConsultarLote(prot);
        Carrega(m_iCodRps);
        if (lote == QLatin1String("0")) {
            if (msg().Pergunta(s("Deseja consultar a NFS-e com base no RPS?"), kPergunta)) {
                const QString r = m_cliente->ConsultarNFSeRPS(Texto(QStringLiteral("CM_NUM_RPS")).trimmed(),
                                                              Texto(QStringLiteral("CM_SER_IE")).trimmed(),
                                                              Texto(QStringLiteral("CM_TIP_RPS")).trimmed());
                Carrega(m_iCodRps);
                if (r == em)
                    ofereceImpressao();
                else if (r == QLatin1String("MSG") && prot.isEmpty() && m_cliente->UltimaRespondida()) {
                    // A send whose reply was lost and that the provider does not know may go again,
                    // once no station's send of it can still be on its way.
                    const bool bDevolvido = m_cliente->DevolveNaoRecebido(m_iCodRps);
                    Carrega(m_iCodRps);
                    if (bDevolvido)
                        msg().Aviso(s("O RPS não consta no provedor. Envie novamente."), kAviso);
                    else if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() == ev)
                        msg().Aviso(s("O envio desse RPS pode ainda estar em andamento em outra estação. Aguarde alguns "
                                      "instantes e clique em emitir novamente."),
                                    kAviso);
                }
            }
        } else if (lote == QLatin1String("1") || lote == QLatin1String("3")) {
            // only while still sent: another station may have issued it meanwhile
            MudancaRpsNFSe::Grava(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, m_iCodRps, MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Devolucao));
            Carrega(m_iCodRps);
            msg().Aviso(lote == QLatin1String("1") ? s("Lote voltou a ficar preparado. Envie novamente.")
                                                   : s("Lote possui erros. Corrigir e enviar novamente."),
                        kAviso);
        } else if (lote == QLatin1String("2"))
            msg().Aviso(s("Lote em processamento. Aguarde alguns instantes e clique em emitir novamente."), kAviso);
        else if (lote == QLatin1String("4"))
            consultaRps();
        return;
    }
    if (!msg().Pergunta(s("Verifique as informações, valores etc. do RPS antes de emitir a NFS-e.\rDeseja EMITIR essa NFS-e agora?"),
                        kPergunta))
        return;
    QString sEmail;
    if (!verificaTomador(sEmail) || recusaDoEnvio())
        return;
    if (Texto(QStringLiteral("CM_NUM_RPS")).trimmed().isEmpty() && !numera()) {
        msg().Aviso(s("Não foi possível numerar o RPS. Tente novamente."), kAviso);
        Carrega(m_iCodRps);
        return;
    }
    Carrega(m_iCodRps);
    const QDateTime agora = m_p.DataHoraServidor();
    const QString sEmissao = agora.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T')
                             + agora.time().toString(QStringLiteral("hh:mm:ss"));
    const TRpsBetha rps = ValoresEnvio(sEmissao);
    const QString sNumLote = Texto(QStringLiteral("CM_NUM_LOTE")).trimmed();
    const QString sLote = m_bGinfes ? sNumLote : QStringLiteral("lote:") + sNumLote;
    if (!m_cliente->EnviodeRPS(sLote, sNumLote, rps)) {
        Carrega(m_iCodRps);
        msg().Informacao(DesfechoEnvioNFSe::AposFalha(m_p.DBAUTO(), TabelasRpsNFSe::kBetha, m_iCodRps), kAviso);
        return;
    }
    Carrega(m_iCodRps);
    if (m_cliente->ConsultarLote(Texto(QStringLiteral("CM_NUM_PROT")).trimmed()) != QLatin1String("4")) {
        Carrega(m_iCodRps);
        msg().Informacao(s("Não foi possível consultar o lote. Clique em emitir novamente."), kAviso);
        return;
    }
    const QString r = m_cliente->ConsultarNFSeRPS(Texto(QStringLiteral("CM_NUM_RPS")).trimmed(), Texto(QStringLiteral("CM_SER_IE")).trimmed(),
                                                  Texto(QStringLiteral("CM_TIP_RPS")).trimmed());
    Carrega(m_iCodRps);
    if (r != em) {
        msg().Informacao(s("Não foi possível consultar a NFS-e. Clique em emitir novamente."), kAviso);
        return;
    }
    ofereceImpressao();
}

void TPrepNFSeBetha::Imprimir()
{
    if (Texto(QStringLiteral("CM_SITU_RPS")).trimmed() != Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return;
    }
    m_cliente->ChamaImpressao(Texto(QStringLiteral("CM_URL_NFSE")));
}

bool TPrepNFSeBetha::ExcluirRPS()
{
    if (!ExclusaoRpsNFSe::Confirma(msg()))
        return false;
    if (m_iCodRps > 0 && !ExclusaoRpsNFSe::ExcluiAvisando(m_p, TabelasRpsNFSe::kBetha, m_iCodRps, msg())) {
        Carrega(m_iCodRps);
        return false;
    }
    if (m_iCodRps <= 0)
        msg().Aviso(s("A NFS-e foi excluída com sucesso!"), kAviso);
    m_iCodRps = -1;
    return true;
}

void TPrepNFSeBetha::LocalDoServico(bool bTomador)
{
    const QString mun =
        bTomador ? Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_MUN FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                 {Campo(QStringLiteral("CM_COD_CLI"))})
                       .toString()
                 : Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString();
    Altera(QStringLiteral("CM_COD_MUN"), mun.trimmed());
    Salva();
}
