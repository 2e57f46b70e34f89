#include "invoicing/PgtFatura.h"
#include "context/Escolha.h"

#include "invoicing/Caixa.h"
#include "invoicing/ConcluiFatura.h"
#include "invoicing/CorrecaoFatura.h"
#include "invoicing/ValesFatura.h"
#include "invoicing/ItensAvulsos.h"
#include "invoicing/LancDin.h"
#include "invoicing/MovFatura.h"
#include "invoicing/Sinais.h"
#include "devices/TEF.h"
#include "cash/TEFRegistro.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"
#include "posting/Querys1.h"
#include "core/Codificacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool ehOsPgtFatura(const QString& sTipo)
{
    return sTipo == QLatin1String("OS") || sTipo == QLatin1String("FRANQUIA");
}

TFrmQuerys1& dm1PgtFatura(TDMPrincipal& p)
{
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    return *p.DM1;
}

} // namespace

TPgtFatura::TPgtFatura(TDMPrincipal& principal) : Fatura(principal), m_p(principal) {}

QSqlDatabase TPgtFatura::db() const
{
    return m_p.DBAUTO();
}

int TPgtFatura::abre(const QString& sClasse, const Janelas::Propriedades& props)
{
    if (AbreJanela)
        return AbreJanela(sClasse, props);
    return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
}

QVariant EscolhePelosGanchos(const std::function<QVariant(const QString& sClasse, const Janelas::Propriedades& props)>& escolhe,
                             const std::function<int(const QString& sClasse, const Janelas::Propriedades& props)>& abre,
                             TDMPrincipal& principal, QWidget* pai, const QString& sClasse, const Janelas::Propriedades& props)
{
    if (escolhe)
        return escolhe(sClasse, props);
    if (abre) {
        abre(sClasse, props);
        return {};
    }
    return Janelas::AbreEscolhaEsmaecido(sClasse, principal, pai, props).escolha;
}

QVariant TPgtFatura::escolhe(const QString& sClasse, const Janelas::Propriedades& props)
{
    return EscolhePelosGanchos(EscolheJanela, AbreJanela, m_p, pai, sClasse, props);
}

bool TPgtFatura::SemCaixa() const
{
    return m_p.bSemCaixa || bFaturaSemCaixa;
}

QString TPgtFatura::TextoTipo(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    if (t == Codigo(TFormaPagamento::Dinheiro))
        return s("DINHEIRO");
    if (t == Codigo(TFormaPagamento::Cartao))
        return s("CARTÃO");
    if (t == Codigo(TFormaPagamento::Cheque))
        return s("CHEQUE");
    if (t == Codigo(TFormaPagamento::Boleto))
        return s("BOLETO");
    if (t == Codigo(TFormaPagamento::Vale))
        return s("VALE");
    if (t == Codigo(TFormaPagamento::Previsto))
        return s("PREVISTO");
    if (t == Codigo(TFormaPagamento::Deposito))
        return s("DEP. DOC. TED.");
    if (t == Codigo(TFormaPagamento::Troco))
        return s("TROCO");
    return t;
}

// ---- showing -----------------------------------------------------------------------------------

bool TPgtFatura::Mostra()
{
    bAltData = m_p.TemAutorizacaoAcesso(97);
    if (bCriaFatura) {
        icodFatura = -1;
        if (!CriaFatura())
            return false;
        bCriouFatura = true;
        if (!bCriaSinal)
            TSinais::VerificaSinais(m_p, icodFatura);
    } else if (!bPrevisto && !bPgtDevolucao) {
        dTrocoAnt = TCentavos();
    }
    if (!bCriaFatura && bSinal && bCaixaAuto && iCodPK > 0) {
        const int sinal = TSinais::VerificaTemSinal(m_p, sTipo, iCodPK);
        if (sinal > 0)
            icodFatura = sinal;
    }
    if (!AbreFatura())
        return false;
    if (SemCaixa()) {
        iCodCxa = -1;
        iCodDiaCxa = -1;
    }
    RecalcFatura();
    if (bApagarFatura)
        return ApagarFatura() ? false : true;
    return true;
}

TBotoesPgtFatura TPgtFatura::Botoes() const
{
    TBotoesPgtFatura b;
    if (bVisualizar) {
        b.bAdicionar = b.bLancar = b.bRemover = b.bConcluir = b.bCancelar = false;
        b.bCorrigir = b.bImprimirRecibo = b.bFiscal = b.bReabrir = b.bFechar = b.bEstornar = true;
    }
    if (bAvulsa && bNovaAvulsa) {
        b.bAdicionar = b.bLancar = b.bImprimirRecibo = b.bRemover = b.bConcluir = b.bCancelar = true;
        b.bCorrigir = b.bFiscal = b.bReabrir = b.bFechar = b.bEstornar = false;
    } else if (bAvulsa) {
        b.bAdicionar = b.bLancar = b.bCorrigir = b.bImprimirRecibo = b.bReabrir = b.bRemover = b.bConcluir = true;
        b.bEstornar = true;
        b.bFiscal = b.bCancelar = b.bFechar = false;
    }
    if (SemCaixa()) {
        b.bAdicionar = b.bLancar = b.bImprimirRecibo = b.bReabrir = b.bRemover = b.bConcluir = b.bFechar = true;
        b.bEstornar = true;
        b.bCorrigir = false;
        b.bFiscal = !bAvulsa;
        b.bCancelar = bCriouFatura;
    }
    if (bPrevisto || bPgtDevolucao) {
        b.bCancelar = false;
        b.bCorrigir = true;
    }
    // A processed payment makes the invoice undeletable by "Cancelar".
    if (bTemProcessado)
        b.bCancelar = false;
    // Correcting a concluded invoice (TCorrecaoFatura): payments and items may change again.
    if (bCorrecao) {
        b.bAdicionar = b.bLancar = b.bRemover = b.bImprimirItens = b.bConcluir = b.bEstornar = true;
        b.bCancelar = b.bFechar = b.bReabrir = b.bFiscal = false;
        b.bCorrigir = b.bImprimirFatura = b.bImprimirRecibo = bAvulsa;
    }
    if (bMostraReabrir)
        b.bReabrir = true;
    if (bPendenteTEF) {
        b.bConcluir = b.bLancar = b.bRemover = true;
        b.bCancelar = b.bCorrigir = b.bEstornar = b.bReabrir = b.bImprimirRecibo = b.bFiscal = false;
    }
    b.bMaisAcreDesc = bCorrecao || (!bVisualizar && !bPrevisto);
    return b;
}

// ---- making the invoice from one document ------------------------------------------------------

bool TPgtFatura::claim(const QString& sTipoDoc, int iCodDoc)
{
    if (sTipoDoc == Codigo(TTipoFatura::Avulsa))
        return true;
    TCaixa caixa(m_p);
    caixa.iCodCxa = iCodCxa;
    return caixa.Reivindica(sTipoDoc, Codigo(TStatusDocumento::Faturada), iCodDoc, Codigo(TStatusDocumento::EmAberto));
}

bool TPgtFatura::CriaFatura()
{
    IMensagens& msg = m_p.Mensagens();
    const QString tipo = sTipo.trimmed();
    const bool bOs = ehOsPgtFatura(tipo), bVnd = tipo == QLatin1String("VENDA"), bRec = tipo == QLatin1String("RECIBO");
    if (!bOs && !bVnd && !bRec)
        return false;
    if (bCriaSinal) {
        // A deposit invoice of this document already there: that one is used.
        const int sinal = TSinais::VerificaTemSinal(m_p, tipo, iCodPK);
        if (sinal > 0) {
            icodFatura = sinal;
            bSinal = true;
            return true;
        }
    }
    if (!m_p.bCancelaRandom) {
        TCaixa espera(m_p);
        espera.iCodCxa = iCodCxa;
        espera.EsperaAleatoria();
    }
    TUnitOfWork u(db());
    if (bCriaSinal) {
        // A deposit leaves the document open; it must still be open now.
        const QString tab = bOs ? QStringLiteral("TAB_CAD_OS") : QStringLiteral("TAB_VND_BAL");
        const QString chave = bOs ? QStringLiteral("CM_COD_OS") : QStringLiteral("CM_COD_VND");
        if (Sql::Consulta(db(), QStringLiteral("UPDATE %1 SET CM_STA_TUS = CM_STA_TUS WHERE %2 = ? AND CM_STA_TUS = ?")
                                    .arg(tab, chave),
                          {iCodPK, Codigo(TStatusDocumento::EmAberto)})
                .numRowsAffected() < 1) {
            msg.Aviso(s("Essa ") + tipo + s(" ") + s("parece estar sendo processado por outro caixa/computador. "
                                                    "Verifique e/ou tente novamente."),
                      kAviso);
            return false;
        }
        // The document is locked now: a deposit invoice another station made meanwhile is used.
        if (const int feita = TSinais::FaturaSinal(m_p, tipo, iCodPK); feita > 0) {
            icodFatura = feita;
            bSinal = true;
            return true;
        }
    } else if (!claim(tipo, iCodPK)) {
        msg.Aviso(s("Essa ") + tipo + s(" ") +
                      s("parece estar sendo processado por outro caixa/computador. Verifique e/ou tente novamente."),
                  kAviso);
        return false;
    }
    QString sql;
    if (tipo == QLatin1String("OS"))
        sql = QStringLiteral("SELECT CM_VAL_TOT, CM_COD_CLI, CAST(NULL AS VARCHAR(150)), CAST(NULL AS VARCHAR(25)) "
                             "FROM TAB_CAD_OS WHERE CM_COD_OS = ?");
    else if (tipo == QLatin1String("FRANQUIA"))
        sql = QStringLiteral("SELECT CM_FRAN_QUIA, CM_COD_CLI, CAST(NULL AS VARCHAR(150)), CAST(NULL AS VARCHAR(25)) "
                             "FROM TAB_CAD_OS WHERE CM_COD_OS = ?");
    else if (bVnd)
        sql = QStringLiteral("SELECT CM_VAL_TOT, CM_COD_CLI, CAST(NULL AS VARCHAR(150)), CAST(NULL AS VARCHAR(25)) "
                             "FROM TAB_VND_BAL WHERE CM_COD_VND = ?");
    else
        sql = QStringLiteral("SELECT CM_VAL_REC, -1, CM_RAZ_SOC, CM_CNPJ FROM TAB_REC_IBO WHERE CM_COD_REC = ?");
    QSqlQuery q = Sql::Consulta(db(), sql, {iCodPK});
    if (!q.next())
        return false;
    const qint64 total = Dinheiro::Centavos(q.value(0));
    const int iCli = q.value(1).isNull() ? -1 : q.value(1).toInt();
    QVariantMap linha{{QStringLiteral("CM_TIPO_FATURA"), bCriaSinal ? Codigo(TTipoFatura::Sinal) : Codigo(TTipoFatura::Normal)},
                      {QStringLiteral("CM_SEM_CAIXA"), m_p.bSemCaixa ? QStringLiteral("S") : QStringLiteral("N")},
                      {QStringLiteral("CM_COD_CLI"), iCli},
                      {QStringLiteral("CM_COD_FOR"), -1},
                      {QStringLiteral("CM_DAT_EMI"), m_p.DataServidor()},
                      {QStringLiteral("CM_STA_TUS"), QStringLiteral("RC")},
                      {QStringLiteral("CM_TOT_ACR"), 0},
                      {QStringLiteral("CM_TOT_DES"), 0},
                      {QStringLiteral("CM_TOT_PGO"), 0},
                      {QStringLiteral("CM_SUB_TOT"), Dinheiro::Reais(total)},
                      {QStringLiteral("CM_TOT_TAL"), Dinheiro::Reais(total)},
                      {QStringLiteral("CM_DIV_REST"), Dinheiro::Reais(total)}};
    if (bRec) {
        linha.insert(QStringLiteral("CM_NOM_CLI"), q.value(2).toString().left(150));
        linha.insert(QStringLiteral("CM_CNPJ_CLI"), q.value(3).toString().left(25));
    } else if (iCli <= 1) {
        linha.insert(QStringLiteral("CM_NOM_CLI"), QStringLiteral("CONSUMIDOR"));
    }
    QString erro;
    const int iCod = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"), linha, &erro);
    if (iCod < 1)
        throw TErroBanco(erro);
    const int iItem = m_p.InsereLinhaIncrementa(
        QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"),
        {{QStringLiteral("CM_COD_FATURA"), iCod},
         {QStringLiteral("CM_TIP_DOC"), tipo},
         {QStringLiteral("CM_CART_ERA"), QStringLiteral("N")},
         {QStringLiteral("CM_COD_OS"), bOs ? iCodPK : -1},
         {QStringLiteral("CM_COD_VND"), bVnd ? iCodPK : -1},
         {QStringLiteral("CM_COD_REC_AVU"), bRec ? iCodPK : -1},
         {QStringLiteral("CM_VALOR_DOC"), Dinheiro::Reais(total)}},
        &erro);
    if (iItem < 1)
        throw TErroBanco(erro);
    u.Confirma();
    icodFatura = iCod;
    bFaturaSemCaixa = m_p.bSemCaixa;
    bSinal = bCriaSinal;
    return true;
}

// ---- reading -----------------------------------------------------------------------------------

bool TPgtFatura::AbreFatura()
{
    if (!Fatura.Abre(icodFatura))
        return false;
    if (Fatura.Dados.sTipo == Codigo(TTipoFatura::Sinal))
        bSinal = true;
    if (Fatura.Dados.Avulsa())
        bAvulsa = true;
    if (Sql::Primeiro(db(), QStringLiteral("SELECT CM_SEM_CAIXA FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura})
            .toString()
            .trimmed() == QLatin1String("S"))
        bFaturaSemCaixa = true;
    AbrePagamentos();
    return true;
}

void TPgtFatura::AbrePagamentos()
{
    Pagamentos.clear();
    bTemProcessado = false;
    QSqlQuery q = Sql::Consulta(
        db(),
        QStringLiteral("SELECT P.CM_COD_PGT, P.CM_TIP_PGT, P.CM_DAT_PGT, P.CM_BOM_PAR, P.CM_DAT_LMB, P.CM_VAL_PGT, "
                       "P.CM_PAR_CEL, P.CM_OBS, P.CM_BAX_PGT, P.CM_LAN_FLX, P.CM_PRO_CES, P.CM_CHQ_PGT, P.CM_TEF, "
                       "P.CM_COD_CXA, P.CM_COD_DIA_CAIXA, COALESCE(C.CM_BND_CARD, P.CM_BND_CARD), P.CM_TIP_CARD, "
                       "P.CM_NUM_APR, P.CM_TAR_IFA, P.CM_NOM_BCO, P.CM_NUM_AGC, P.CM_NUM_CHQ, P.CM_NOS_NUM "
                       "FROM TAB_PGT_VND P LEFT JOIN TAB_CAD_CARD C ON C.CM_COD_CARD = P.CM_COD_CARD "
                       "WHERE P.CM_COD_FATURA = ? ORDER BY P.CM_COD_PGT"),
        {icodFatura});
    while (q.next()) {
        TPagamentoFatura p;
        p.iCodPgt = q.value(0).toInt();
        p.sTipo = q.value(1).toString().trimmed();
        p.sTipoTexto = TextoTipo(p.sTipo);
        p.dataPgt = q.value(2).toDate();
        p.bomPara = q.value(3).toDate();
        p.lembrete = q.value(4).toDate();
        p.iValor = TCentavos::DeColuna(q.value(5));
        p.sParcela = q.value(6).toString();
        p.sObs = q.value(7).toString();
        p.bBaixa = q.value(8).toString().trimmed() == QLatin1String("S");
        p.bLanFlx = q.value(9).toString().trimmed() == QLatin1String("S");
        p.bProcessado = q.value(10).toString().trimmed() == QLatin1String("S");
        p.bChqPgt = q.value(11).toString().trimmed() == QLatin1String("S");
        p.bTef = q.value(12).toString().trimmed() == QLatin1String("S");
        p.iCodCxa = q.value(13).isNull() ? -1 : q.value(13).toInt();
        p.iCodDiaCxa = q.value(14).isNull() ? -1 : q.value(14).toInt();
        p.sBandeira = q.value(15).toString().trimmed();
        p.sTipoCard = q.value(16).toString().trimmed();
        p.sNumApr = q.value(17).toString().trimmed();
        p.dTarifa = q.value(18).toDouble();
        p.sBanco = q.value(19).toString().trimmed();
        p.sAgencia = q.value(20).toString().trimmed();
        p.sNumero = q.value(21).toString().trimmed();
        p.sNosNum = q.value(22).toString().trimmed();
        if (p.bProcessado)
            bTemProcessado = true;
        Pagamentos << p;
    }
}

void TPgtFatura::RecalcFatura()
{
    iTrocoDefinido = TCentavos::DeColuna(Sql::Primeiro(
        db(), QStringLiteral("SELECT SUM(CM_VAL_TROCO) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura}));
    const TCentavos total = TCentavos::DeColuna(
        Sql::Primeiro(db(), QStringLiteral("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura}));
    QSqlQuery q = Sql::Consulta(db(),
                                QStringLiteral("SELECT SUM(CM_VAL_PGT), SUM(CASE WHEN CM_TIP_PGT = ? THEN CM_VAL_PGT "
                                               "ELSE 0 END) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"),
                                {Codigo(TFormaPagamento::Previsto), icodFatura});
    TCentavos lancado, previsto;
    if (q.next()) {
        lancado = TCentavos::DeColuna(q.value(0));
        previsto = TCentavos::DeColuna(q.value(1));
    }
    bTemPrevisto = previsto.Positivo();
    iTotalLancado = lancado - dTrocoAnt;
    iTotalLancar = total + iTrocoDefinido - iTotalLancado;
    iTroco = TCentavos();
    if (iTotalLancar.Negativo() && !bTemPrevisto) {
        iTroco = -iTotalLancar;
        iTotalLancar = TCentavos();
    }
}

void TPgtFatura::RecalcFaturaTotal()
{
    {
        TUnitOfWork u(db());
        TotaisFatura::Prende(m_p, icodFatura);
        TotaisFatura::Recalcula(m_p, icodFatura);
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar(
        [this] {
            Fatura.Recarrega();
            RecalcFatura();
        },
        m_p.Mensagens(), s("Os totais da fatura foram recalculados."));
}

QString TPgtFatura::TextoTroco() const
{
    return (iTroco + iTrocoDefinido).Texto();
}

// ---- items -------------------------------------------------------------------------------------

bool TPgtFatura::recusaCliente(int iMinimo, const QString& sMensagem)
{
    if (Fatura.Dados.iCodCli >= iMinimo)
        return false;
    m_p.Mensagens().Aviso(sMensagem, kAviso);
    return true;
}

bool TPgtFatura::recusaConcluida()
{
    // Outside correction an invoice another station concluded meanwhile takes no item: its
    // payments were settled on the total it had.
    if (bCorrecao)
        return false;
    const QString r = Fatura.RecusaConcluida();
    if (r.isEmpty())
        return false;
    m_p.Mensagens().Aviso(r, kAviso);
    return true;
}

bool TPgtFatura::CarteiraDoCliente()
{
    if (recusaCliente(2, s("Só é possível adicionar itens da carteira quando o cliente da fatura for um cliente cadastrado.")) ||
        recusaConcluida())
        return false;
    abre(QStringLiteral("TFrmEnviadosCarteira"),
         {{"iCodcli", Fatura.Dados.iCodCli}, {"iCodFatura", icodFatura}, {"iCodCxa", iCodCxa}});
    RecalcFaturaTotal();
    TSinais::VerificaSinais(m_p, icodFatura);
    AbreFatura();
    RecalcFatura();
    return true;
}

bool TPgtFatura::OsVendaEmAberto()
{
    if (recusaCliente(2, s("Só é possível adicionar OS/Venda, quando o cliente da fatura for um cliente cadastrado.")) ||
        recusaConcluida())
        return false;
    abre(QStringLiteral("TFrmEmAberto"),
         {{"bAddNaFatura", true}, {"iCodclisel", Fatura.Dados.iCodCli}, {"iCodFatura", icodFatura}});
    RecalcFaturaTotal();
    TSinais::VerificaSinais(m_p, icodFatura);
    AbreFatura();
    RecalcFatura();
    return true;
}

bool TPgtFatura::OutraFatura()
{
    if (recusaCliente(2, s("Só é possível adicionar OS/Venda, quando o cliente da fatura for um cliente cadastrado.")) ||
        recusaConcluida())
        return false;
    abre(QStringLiteral("TFrmFaturasCli"), {{"iCodCli", Fatura.Dados.iCodCli}, {"iCodFatura", icodFatura}});
    RecalcFaturaTotal();
    AbreFatura();
    RecalcFatura();
    return true;
}

bool TPgtFatura::EnviadosAoCaixa()
{
    if (recusaCliente(1, s("Só é possível adicionar itens enviados ao caixa quando o cliente da fatura for um cliente "
                           "cadastrado.")) ||
        recusaConcluida())
        return false;
    abre(QStringLiteral("TFrmEnviadosCaixa"),
         {{"iCodcli", Fatura.Dados.iCodCli}, {"iCodFatura", icodFatura}, {"iCodCxa", iCodCxa}});
    RecalcFaturaTotal();
    TSinais::VerificaSinais(m_p, icodFatura);
    AbreFatura();
    RecalcFatura();
    return true;
}

bool TPgtFatura::ItemAvulso()
{
    if (!m_p.TemAutorizacao(237) || recusaConcluida())
        return false;
    const QVariant escolha = escolhe(QStringLiteral("TFrmAddItemAvulso"), {});
    const TAddItemAvulso::TItem item = escolha.value<TAddItemAvulso::TItem>();
    if (item.iCodItem < 1)
        return false;
    ItensAvulsos::InsereNaFatura(m_p, icodFatura, item.sDescricao, item.dValor);
    Fatura.Recarrega();
    RecalcFatura();
    return true;
}

void TPgtFatura::ItensParaEmAberto()
{
    for (const TItemFatura& item : Fatura.Itens) {
        const QString codigo = item.bCarteira ? Codigo(TStatusCurto::Carteira) : Codigo(TStatusCurto::EmAberto);
        if (ehOsPgtFatura(item.sTipo) && item.iCodOs > 0)
            Sql::Consulta(db(), QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {codigo, item.iCodOs});
        else if (item.sTipo == QLatin1String("VENDA") && item.iCodVnd > 0)
            Sql::Consulta(db(), QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"),
                          {codigo, item.iCodVnd});
        else if (item.sTipo == QLatin1String("RECIBO") && item.iCodRec > 0)
            Sql::Consulta(db(), QStringLiteral("UPDATE TAB_REC_IBO SET CM_STA_TUS = ? WHERE CM_COD_REC = ?"),
                          {Codigo(TStatusDocumento::EmAberto), item.iCodRec});
    }
}

// ---- payment entry -----------------------------------------------------------------------------

Janelas::Propriedades TPgtFatura::contextoParcela() const
{
    return {{"bFatura", true},
            {"iCodFatura", icodFatura},
            {"iCodCli", Fatura.Dados.iCodCli},
            {"iCodDiaCxa", iCodDiaCxa},
            {"iCodCxa", iCodCxa},
            {"dTotal", iTotalLancar.Reais()},
            {"bAltData", bAltData}};
}

bool TPgtFatura::Dinheiro()
{
    if (!TLancDin::PermiteDinheiro(m_p, icodFatura))
        return false;
    const int r = abre(QStringLiteral("TFrmLancDin"), {{"bPgtFatura", true},
                                                        {"bAltData", bAltData},
                                                        {"iCodCxa", iCodCxa},
                                                        {"iCodDiaCxa", iCodDiaCxa},
                                                        {"icodFatura", icodFatura},
                                                        {"iCodCli", Fatura.Dados.iCodCli},
                                                        {"dValorSugest", iTotalLancar.Reais()}});
    AbrePagamentos();
    RecalcFatura();
    return r == QDialog::Accepted;
}

bool TPgtFatura::CartaoManual()
{
    abre(QStringLiteral("TFrmParcelaCard"), contextoParcela());
    AbrePagamentos();
    RecalcFatura();
    return true;
}

bool TPgtFatura::Cheque()
{
    abre(QStringLiteral("TFrmParcelaChq"), contextoParcela());
    AbrePagamentos();
    RecalcFatura();
    return true;
}

bool TPgtFatura::BoletoRegistrar()
{
    abre(QStringLiteral("TFrmParcelaBlt"), contextoParcela());
    AbrePagamentos();
    RecalcFatura();
    return true;
}

bool TPgtFatura::BoletoEmitir()
{
    if (recusaCliente(2, s("Só é possível emitir um boleto para uma fatura de clientes cadastrado.")))
        return false;
    abre(QStringLiteral("TFrmNovoEmiteBoleto"),
         {{"bFatura", true},
          {"iCodFatura", icodFatura},
          {"iCodCxa", iCodCxa},
          {"iCodDiaCxa", iCodDiaCxa},
          {"iCodCli", Fatura.Dados.iCodCli},
          {"dValor", iTotalLancar.Reais()},
          // the invoice has its number only when it is concluded, which puts it in the slips'
          // rows in place of the mark (the slips' kNumeroDaFatura)
          {"sLinha2", s("REF. PAGTO DA FATURA [NUMERO]")}});
    AbrePagamentos();
    RecalcFatura();
    return true;
}

bool TPgtFatura::ValeCompra()
{
    const bool ok = ValesFatura::ValeCompra(m_p, pai, icodFatura, iCodCxa, iCodDiaCxa);
    AbrePagamentos();
    RecalcFatura();
    return ok;
}

bool TPgtFatura::Deposito()
{
    const int r = abre(QStringLiteral("TFrmLancDepDocTed"), {{"bPgtFatura", true},
                                                             {"bAltData", bAltData},
                                                             {"icodFatura", icodFatura},
                                                             {"iCodCli", Fatura.Dados.iCodCli},
                                                             {"iCodDiaCxa", iCodDiaCxa},
                                                             {"iCodCxa", iCodCxa},
                                                             {"dValorSugest", iTotalLancar.Reais()}});
    AbrePagamentos();
    RecalcFatura();
    return r == QDialog::Accepted;
}

bool TPgtFatura::Previsto()
{
    IMensagens& msg = m_p.Mensagens();
    if (bSinal) {
        msg.Aviso(s("Não é possível lançar um recebimento previsto em caráter de SINAL."), kAviso);
        return false;
    }
    if (SemCaixa()) {
        msg.Aviso(s("Não é possível lançar um recebimento previsto com a opção: SEM CAIXA ativada."), kAviso);
        return false;
    }
    const int r = abre(QStringLiteral("TFrmLancPrevisto"), {{"iCodFatura", icodFatura},
                                                            {"iCodCli", Fatura.Dados.iCodCli},
                                                            {"iCodDiaCxa", iCodDiaCxa},
                                                            {"iCodCxa", iCodCxa},
                                                            {"dValorSugest", iTotalLancar.Reais()}});
    AbrePagamentos();
    RecalcFatura();
    return r == QDialog::Accepted;
}

// ---- one payment -------------------------------------------------------------------------------

QString TPgtFatura::RecusaDetalhe(int iLinha) const
{
    if (iLinha < 0 || iLinha >= Pagamentos.size())
        return s("Nenhum recebimento selecionado.");
    const QString& t = Pagamentos.at(iLinha).sTipo;
    if (t == Codigo(TFormaPagamento::Dinheiro))
        return s("Sem detalhes para o recebimento em dinheiro.");
    if (t == Codigo(TFormaPagamento::Previsto))
        return s("Sem detalhes para o recebimento previsto.");
    if (t == Codigo(TFormaPagamento::Deposito))
        return s("Sem detalhes para o recebimento em Depósito, DOC, TED.");
    return {};
}

QString TPgtFatura::RecusaBoletoPago(TDMPrincipal& principal, int iCodPgt)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT P.CM_NOS_NUM, P.CM_DAT_BXA, P.CM_COD_RET, R.CM_NOM_ARQ FROM TAB_PGT_VND P "
                                               "LEFT JOIN TAB_RET_LIDO R ON R.CM_COD_RET = P.CM_COD_RET WHERE P.CM_COD_PGT = ? "
                                               "AND P.CM_TIP_PGT = ? AND P.CM_BAX_PGT = 'S'"),
                                {iCodPgt, Codigo(TFormaPagamento::Boleto)});
    if (!q.next())
        return QString();
    const QString sNosNum = q.value(0).toString().trimmed();
    const QDate data = q.value(1).toDate();
    const QString sData = data.isValid() ? s(" em ") + data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    QString como;
    if (!q.value(2).isNull()) {
        const QString sArquivo = q.value(3).toString().trimmed();
        como = s("baixado pelo ARQUIVO DE RETORNO do banco") +
               (sArquivo.isEmpty() ? QString() : s(" (") + sArquivo.section(QLatin1Char('/'), -1) + QLatin1Char(')')) + sData;
    } else {
        como = s("baixado manualmente") + sData;
    }
    return s("O BOLETO") + (sNosNum.isEmpty() ? QString() : s(" de nosso número ") + sNosNum) + s(" já foi pago: ") + como +
           s(".\nUm boleto pago não pode ser removido nem alterado na fatura. Para corrigi-lo, cancele antes a BAIXA do "
             "recebimento.");
}

bool TPgtFatura::RemoveSelecionado(int iLinha, bool* bPedeCorrecao)
{
    IMensagens& msg = m_p.Mensagens();
    if (bPedeCorrecao)
        *bPedeCorrecao = false;
    if (iLinha < 0 || iLinha >= Pagamentos.size()) {
        msg.Aviso(s("Nenhum RECEBIMENTO selecionado para ser removido."), kAviso);
        return false;
    }
    const TPagamentoFatura p = Pagamentos.at(iLinha);
    if (p.bChqPgt) {
        msg.Aviso(s("Esse RECEBIMENTO foi utilizado para efetuar um pagamento e, por isso, não poderá ser removido."), kAviso);
        return false;
    }
    if (p.bProcessado && !bCorrecao) {
        if (Botoes().bCorrigir) {
            if (msg.Pergunta(s("Para remover essa RECEBIMENTO, utilize o Botão: CORRIGIR.\nDeseja corrigir agora?"), kPergunta)
                && bPedeCorrecao)
                *bPedeCorrecao = true;
        } else {
            msg.Aviso(s("Não é possível remover esse RECEBIMENTO nesse momento. Para remover, conclua o recebimento da "
                        "fatura e depois, utilize a função: CORRIGIR."),
                      kAviso);
        }
        return false;
    }
    // A card charge confirmed at the terminal stands at the card company: deleting its row here
    // would lose the receivable while the customer stays charged.
    if (p.sTipo == Codigo(TFormaPagamento::Cartao) && p.bTef) {
        msg.Aviso(s("Esse RECEBIMENTO foi aprovado no cartão pelo TEF. Cancele a transação pela função ADMINISTRATIVO do "
                    "TEF antes de removê-lo."),
                  kAviso);
        return false;
    }
    if (const QString recusa = RecusaBoletoPago(m_p, p.iCodPgt); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }
    TNaoMostrar nm(m_p);
    if (!nm.MsgGeralNaoMostrar(1, QStringLiteral("TFrmPgtFatura"), true, QString(),
                               s("Deseja remover o recebimento selecionado?"), kPergunta))
        return false;
    {
        TUnitOfWork u(db());
        TotaisFatura::Prende(m_p, icodFatura);
        // The bank's return file may have settled it since it was read.
        if (const QString recusa = RecusaBoletoPago(m_p, p.iCodPgt); !recusa.isEmpty()) {
            msg.Aviso(recusa, kAviso);
            return false;
        }
        if (bCorrecao) {
            m_p.RegistraLOG(s("REMOVEU PAGTO FATURA EMITIDA"),
                            p.sTipoTexto + QLatin1Char(';') +
                                p.iValor.Texto() + QLatin1Char(';'));
            TMovFatura mov = Movimentos();
            mov.AjustaMovimento(QStringLiteral("APAGAR"), p.sTipo, TCentavos(), p.iValor, p.iCodDiaCxa, p.iCodPgt);
        }
        const int linhas = TPagamentosVenda(m_p).ApagaNaoCompensadoDaFatura(p.iCodPgt, icodFatura);
        if (linhas < 1) {
            msg.Aviso(s("Esse RECEBIMENTO não está mais na fatura: ela pode ter sido alterada em outro computador."), kAviso);
            AbrePagamentos();
            RecalcFatura();
            return false;
        }
        // A slip issued for it is no longer owed: its issue and remittance rows go too.
        if (p.sTipo == Codigo(TFormaPagamento::Boleto))
            TCorrecaoFatura::ApagaBoleto(m_p, p.iCodPgt, p.sNosNum);
        // A concluded payment gone may leave the documents no longer paid.
        if (bCorrecao)
            dm1PgtFatura(m_p).VerificaQuitados(icodFatura);
        u.Confirma();
    }
    if (!TUnitOfWork::ReleAposConfirmar(
            [this] {
                AbrePagamentos();
                RecalcFatura();
            },
            msg, s("O recebimento foi removido.")))
        return true;
    nm.MsgGeralNaoMostrar(3, QStringLiteral("TFrmPgtFatura"), false, QString(), s("O recebimento foi removido com sucesso."),
                          kAviso);
    return true;
}

QString TPgtFatura::recusaAlterarData(const TPagamentoFatura& p, bool bLembrete) const
{
    // Cash and a voucher are money in hand on the day received: no later date of their own.
    if (p.sTipo == Codigo(TFormaPagamento::Dinheiro) || p.sTipo == Codigo(TFormaPagamento::Vale))
        return bLembrete ? s("Não é possível alterar o LEMBRETE dessa forma de recebimento.")
                         : s("Não é possível alterar o BOM PARA dessa forma de recebimento.");
    if (bLembrete || p.sTipo != Codigo(TFormaPagamento::Boleto))
        return QString();
    if (const QString pago = RecusaBoletoPago(m_p, p.iCodPgt); !pago.isEmpty())
        return pago;
    // An issued slip's due date is in its bar code and, once remitted, at the bank.
    if (!p.sNosNum.isEmpty())
        return s("O BOLETO de nosso número ") + p.sNosNum + s(" já foi emitido") +
               (p.bomPara.isValid() ? s(" com vencimento em ") + p.bomPara.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
               s(": a data é a do boleto. Para mudá-la, remova o recebimento e lance um novo boleto com a data certa.");
    return QString();
}

bool TPgtFatura::alteraData(int iLinha, bool bLembrete)
{
    if (iLinha < 0 || iLinha >= Pagamentos.size()) {
        m_p.Mensagens().Aviso(s("Nenhum RECEBIMENTO selecionado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = Pagamentos.at(iLinha);
    if (const QString recusa = recusaAlterarData(p, bLembrete); !recusa.isEmpty()) {
        m_p.Mensagens().Aviso(recusa, kAviso);
        return false;
    }
    const QDate atual = bLembrete ? p.lembrete : p.bomPara;
    const QString sAtual = atual.isValid() ? atual.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    Janelas::Propriedades props{{"sObs", sAtual}};
    if (bLembrete) {
        props.append({"sTitulo", s("Alterar Lembrete")});
        props.append({"sRotulo", s("Lembrete")});
    }
    const QVariant escolha = escolhe(QStringLiteral("TFrmAltBomParaPgt"), props);
    if (!escolha.isValid())
        return false;
    const QDate nova = QDate::fromString(escolha.toString(), QStringLiteral("dd/MM/yyyy"));
    if (!nova.isValid())
        return false;
    {
        TUnitOfWork u(db());
        TPagamentosVenda(m_p).Altera(p.iCodPgt, {{bLembrete ? QStringLiteral("CM_DAT_LMB") : QStringLiteral("CM_BOM_PAR"), nova}});
        dm1PgtFatura(m_p).LancaRecebimento(p.iCodPgt);
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { AbrePagamentos(); }, m_p.Mensagens(),
                                   bLembrete ? s("O lembrete do recebimento foi alterado.") : s("A data do recebimento foi alterada."));
    return true;
}

bool TPgtFatura::AlteraBomPara(int iLinha)
{
    return alteraData(iLinha, false);
}

bool TPgtFatura::AlteraLembrete(int iLinha)
{
    return alteraData(iLinha, true);
}

bool TPgtFatura::AlteraObservacao(int iLinha)
{
    if (iLinha < 0 || iLinha >= Pagamentos.size()) {
        m_p.Mensagens().Aviso(s("Nenhum RECEBIMENTO selecionado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = Pagamentos.at(iLinha);
    const QVariant escolha = escolhe(QStringLiteral("TFrmAltObsCtrPgt"), {{"sObs", p.sObs}});
    if (!escolha.isValid())
        return false;
    {
        TUnitOfWork u(db());
        TPagamentosVenda(m_p).Altera(p.iCodPgt, {{QStringLiteral("CM_OBS"), escolha.toString().left(254)}});
        dm1PgtFatura(m_p).LancaRecebimento(p.iCodPgt);
        u.Confirma();
    }
    TUnitOfWork::ReleAposConfirmar([this] { AbrePagamentos(); }, m_p.Mensagens(), s("A observação do recebimento foi alterada."));
    return true;
}

TMovFatura TPgtFatura::Movimentos() const
{
    TMovFatura mov(m_p);
    mov.iCodCxa = iCodCxa;
    mov.iCodDiaCxa = iCodDiaCxa;
    mov.icodFatura = icodFatura;
    mov.bCorrecao = bCorrecao;
    mov.bDiaFechado = bDiaFechado;
    mov.sDataCorrecao = dataCorrecao;
    mov.bFaturaSemCaixa = bFaturaSemCaixa;
    mov.bCaixaAuto = bCaixaAuto;
    return mov;
}

// ---- cancelling and deleting -------------------------------------------------------------------

void TPgtFatura::devolveSinais()
{
    TSinais::DevolveSinais(m_p, icodFatura);
}

bool TPgtFatura::Cancelar()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Ao cancelar o recebimento de uma fatura todos os recebimentos lançados serão excluídos.\n"
                        "Deseja cancelar esse recebimento?"),
                      kPergunta))
        return false;
    if (Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura})
            .toInt() > 0) {
        if (abre(QStringLiteral("TFrmTrataTroco"), {{"iCodFatura", icodFatura}}) != QDialog::Accepted) {
            msg.Aviso(s("Usuário optou por CANCELAR o processo."), kAviso);
            return false;
        }
    }
    // A charge confirmed at the card terminal is not deleted with the others.
    if (Sql::Primeiro(db(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_PRO_CES = 'N' "
                                     "AND CM_TIP_PGT = ? AND CM_TEF = 'S' AND CM_COD_FATURA_SINAL IS NULL"),
                      {icodFatura, Codigo(TFormaPagamento::Cartao)})
            .toInt() > 0) {
        msg.Aviso(s("Essa FATURA possui RECEBIMENTOS aprovados no cartão pelo TEF. Cancele as transações pela função "
                    "ADMINISTRATIVO do TEF antes de cancelar o recebimento."),
                  kAviso);
        return false;
    }
    {
        TUnitOfWork u(db());
        TotaisFatura::Prende(m_p, icodFatura);
        devolveSinais();
        // The slips issued among the payments deleted: none the bank paid (money received), and
        // the issue and remittance rows of the others go with them.
        QList<QPair<int, QString>> boletos;
        QSqlQuery q = Sql::Consulta(db(),
                                    QStringLiteral("SELECT CM_COD_PGT, CM_NOS_NUM FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                   "AND CM_PRO_CES = 'N' AND CM_TIP_PGT = ? "
                                                   "AND COALESCE(CM_CHQ_PGT, 'N') <> 'S'"),
                                    {icodFatura, Codigo(TFormaPagamento::Boleto)});
        while (q.next())
            boletos.append({q.value(0).toInt(), q.value(1).toString()});
        q.finish();
        for (const auto& [iCodPgt, sNosNum] : boletos) {
            if (const QString recusa = RecusaBoletoPago(m_p, iCodPgt); !recusa.isEmpty()) {
                msg.Aviso(recusa, kAviso);
                return false;
            }
            TCorrecaoFatura::ApagaBoleto(m_p, iCodPgt, sNosNum);
        }
        TPagamentosVenda(m_p).ApagaRecebimentosNaoProcessados(icodFatura);
        if (bSinal || bCaixaAuto) {
            Fatura.Recarrega();
            if (!bSinal)
                ItensParaEmAberto();
            // What this invoice still holds (processed payments) keeps it.
            if (Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {icodFatura})
                    .toInt() == 0) {
                Sql::Consulta(db(), QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura});
                Sql::Consulta(db(), QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura});
            }
        }
        u.Confirma();
    }
    return true;
}

bool TPgtFatura::ApagarFatura()
{
    IMensagens& msg = m_p.Mensagens();
    bCorrecao = true;
    if (!dataCorrecao.isValid())
        dataCorrecao = m_p.DataServidor();
    {
        TUnitOfWork u(db());
        TotaisFatura::Prende(m_p, icodFatura);
        TPagamentosVenda(m_p).ApagaPrevistosDaFatura(icodFatura, true);
        Fatura.Recarrega();
        AbrePagamentos();
        for (const TPagamentoFatura& p : Pagamentos) {
            if (p.bChqPgt) {
                msg.Aviso(s("Esse RECEBIMENTO foi utilizado para efetuar um pagamento e, por isso, não poderá ser removido."),
                          kAviso);
                return false;
            }
            // A charge confirmed at the card terminal stands at the card company.
            if (p.sTipo == Codigo(TFormaPagamento::Cartao) && p.bTef) {
                msg.Aviso(s("Essa FATURA possui RECEBIMENTOS aprovados no cartão pelo TEF. Cancele as transações pela "
                            "função ADMINISTRATIVO do TEF antes de removê-los."),
                          kAviso);
                return false;
            }
            // A slip the bank paid is money received: it keeps its invoice, as in every removal.
            if (const QString recusa = RecusaBoletoPago(m_p, p.iCodPgt); !recusa.isEmpty()) {
                msg.Aviso(recusa, kAviso);
                return false;
            }
        }
        // The change the conclusion gave goes with the invoice: its "DTR" movements left in the
        // day would count cash handed out for an invoice that no longer exists.
        TCorrecaoFatura(*this).ApagaTroco();
        TMovFatura mov = Movimentos();
        for (const TItemFatura& item : Fatura.Itens) {
            m_p.RegistraLOG(s("REABRIU ") + item.sTipo, s("Numero: ") + item.sNumero + QLatin1Char(';'));
            mov.RegistraCorrecao(iCodCxa, s("REABRIU ") + item.sTipo + s(" - ") + item.sNumero, item.iValor,
                                 item.sTipo.left(4));
        }
        ItensParaEmAberto();
        // As every removal of receiving: logged, its movements undone, an issued slip's rows gone.
        for (const TPagamentoFatura& p : Pagamentos)
            TCorrecaoFatura::RemovePagamento(m_p, mov, p.iCodPgt, p.sTipo, p.sTipoTexto, p.iValor, p.iCodDiaCxa, p.sNosNum,
                                             true);
        TPagamentosVenda(m_p).ApagaDaFatura(icodFatura);
        Sql::Consulta(db(), QStringLiteral("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura});
        Sql::Consulta(db(), QStringLiteral("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura});
        u.Confirma();
    }
    msg.Aviso(s("A origem referente a essa fatura foi alterada para: EM ABERTO."), kAviso);
    return true;
}

// ---- surcharge, discount, date -----------------------------------------------------------------

bool TPgtFatura::Acrescimo()
{
    Fatura.pai = pai;
    Fatura.AbreJanela = AbreJanela;
    const bool ok = Fatura.Acrescimo();
    RecalcFatura();
    return ok;
}

bool TPgtFatura::Desconto()
{
    Fatura.pai = pai;
    Fatura.AbreJanela = AbreJanela;
    const bool ok = Fatura.Desconto();
    RecalcFatura();
    return ok;
}

bool TPgtFatura::MudaData()
{
    if (!m_p.TemAutorizacao(227))
        return false;
    const QString sData = m_p.DevolveData(s("Data da fatura"));
    if (Fatura.Dados.iNumero < 1) {
        m_p.Mensagens().Aviso(s("Salve a fatura antes de executar essa função"), kAviso);
        return false;
    }
    const QDate d = QDate::fromString(sData, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return false;
    Sql::Consulta(db(), QStringLiteral("UPDATE TAB_FATURA SET CM_DAT_EMI = ? WHERE CM_COD_FATURA = ?"), {d, icodFatura});
    Fatura.Recarrega();
    return true;
}

// ---- printing ----------------------------------------------------------------------------------

void TPgtFatura::ImprimirFatura()
{
    Fatura.Recarrega();
    if (Fatura.Dados.iNumero < 1) {
        m_p.Mensagens().Aviso(s("Conclua a fatura antes de imprimir."), kAviso);
        return;
    }
    ConcluiFatura::ImprimeFatura(m_p, icodFatura, dTrocoAnt, TextoTroco(), true);
}

void TPgtFatura::ImprimirRecibo()
{
    ConcluiFatura::ImprimeRecibo(m_p, icodFatura, TextoTroco(), true);
}

// ---- conclusion --------------------------------------------------------------------------------

bool TPgtFatura::Concluir()
{
    TConcluiFatura c(*this);
    return c.Executa();
}

// ---- card terminal ------------------------------------------------------------------------------

bool TPgtFatura::RealizaTEF(int iTipo)
{
    IMensagens& msg = m_p.Mensagens();
    TFrmTEF tef(m_p);
    if (!tef.ConfiguracoesOk())
        return false;
    m_p.dValorInformado = 0;
    const std::optional<double> informado = m_p.DevolveValor(iTotalLancar.Reais());
    if (!informado)
        return false;
    const qint64 iValor = Dinheiro::Centavos(*informado);
    if (iValor <= 0) {
        msg.Aviso(s("Valor deve ser maior que zero."), kAviso);
        return false;
    }
    const double dValor = Dinheiro::Reais(iValor);
    const int iCodCli =
        Sql::Primeiro(db(), QStringLiteral("SELECT CM_COD_CLI FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {icodFatura}).toInt();
    const QString sLimite = iTipo == 2 ? Codigo(TLimiteCartao::Debito) : Codigo(TLimiteCartao::Credito);
    if (!dm1PgtFatura(m_p).TemLimite(iCodCli, sLimite, dValor)) {
        msg.Aviso(s("O cliente não possui limite suficiente para realizar essa operação."), kAviso);
        return false;
    }
    const QDateTime agora = m_p.DataHoraServidor();
    const QByteArray sData = agora.date().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray sHora = agora.time().toString(QStringLiteral("HHmmss")).toLatin1();
    const QByteArray sCupom = QByteArray::number(icodFatura);
    const QByteArray sValor = QString::number(dValor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).toLatin1();
    tef.sOrigem = QStringLiteral("FATURA");
    tef.iCodOrigem = icodFatura;
    if (!tef.IniciaTEF(iTipo, sValor, sCupom, sData, sHora, Codificacao::ParaWindows1252(m_p.sLogado), QByteArray(), iCodCli,
                       iCodCxa, iCodDiaCxa)) {
        msg.Aviso(s("Falha na transação TEF."), kAviso);
        return false;
    }
    if (!tef.ContinuaTEF()) {
        // Whatever the terminal got as far as authorising is undone now, while the customer is
        // still at the counter, instead of being confirmed at some later start.
        tef.FinalizaTEF(sCupom, sData, sHora, false);
        return false;
    }
    if (tef.CupomImpresso()) {
        tef.ConfirmaERegistraTEF(sCupom, sData, sHora, icodFatura, iCodCli, iCodCxa, iCodDiaCxa);
    } else {
        tef.FinalizaTEF(sCupom, sData, sHora, false);
        msg.Aviso(s("Transação não foi efetuada. Favor reter o Cupom."), kAviso);
    }
    AbrePagamentos();
    RecalcFatura();
    return true;
}

bool TPgtFatura::TEFAdm()
{
    if (!TefRegistro::OrdemAdministrativa(m_p, QByteArray::number(icodFatura)))
        return false;
    AbrePagamentos();
    RecalcFatura();
    return true;
}
