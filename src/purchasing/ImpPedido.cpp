/*
 * Produces the outputs of a purchase order: printed report, PDF, spreadsheet, and an e-mail with
 * either file attached. TFrmDMImpPedido loads the order, supplier and items, fills the report and
 * keeps the error text for its caller. TSaidasPedido deals with the user: it gets paths through
 * the callbacks EscolhePDF and EscolheXLS, shows notices and opens the e-mail window. Its output
 * methods take only the order's key and read the order again. The spreadsheet bypasses the report
 * and is written from the plain data gathered by Planilha.
 */
#include "purchasing/ImpPedido.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "online/EnviodeEmail.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "context/EmailTipos.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "purchasing/CtrPedidos.h"
#include "purchasing/PedidoProd.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace ImpPedido {

// Every character other than a letter, a digit, "-" or "_" becomes "_", so "12/2024 A" gives
// "PEDIDO_12_2024_A". Accented letters stay, as the test is a Unicode one. Callers add the
// extension afterwards, because its dot would be replaced too.
QString NomeArquivo(const QString& sNrPed)
{
    QString n = sNrPed.trimmed();
    for (QChar& c : n)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            c = QLatin1Char('_');
    return s("PEDIDO_") + n;
}

} // namespace ImpPedido

TFrmDMImpPedido::TFrmDMImpPedido(TDMPrincipal& principal, int iCodPedido, int iCodFornec)
    : iCodPed(iCodPedido), iCodFor(iCodFornec), m_p(principal)
{
}

// Also sets sIncCodAut, which Layout and the title of the extra column depend on, so it must run
// before either is used.
void TFrmDMImpPedido::CarregaDados()
{
    const QSqlDatabase db = m_p.DBAUTO();
    QryPed = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    QryFor = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {iCodFor});
    QryItePed = CtrPedidos::Itens(m_p, iCodPed);
    sIncCodAut = CtrPedidos::CodigoExtra(m_p);
}

// Only "N" selects the layout without the extra code; any other value, an empty one included,
// selects the other.
QString TFrmDMImpPedido::Layout() const { return sIncCodAut == QLatin1String("N") ? s("PedidoProd") : s("PedidoProdCodLoja"); }

// Loads the data anew on every call. Returns null, with the reason in m_erro, when the layout
// can't be used, so callers must test the pointer.
std::unique_ptr<TRelatorio> TFrmDMImpPedido::relatorio()
{
    CarregaDados();
    auto r = std::make_unique<TRelatorio>(m_p, Layout());
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    // Most parameters bear the name of their column, which lets the loops below pass them by list.
    // A column that is missing or null arrives as an empty text.
    const auto par = [&r](const char* nome, const QVariant& v) { r->DefineParametro(QLatin1String(nome), v); };
    for (const char* c : {"CM_RAZ_SOC", "CM_FAN_TAS", "CM_CNPJ_FOR", "CM_END_FOR", "CM_NUM_END", "CM_BAI_FOR", "CM_CID_FOR", "CM_UF_FOR",
                          "CM_TEL1_FOR", "CM_TEL2_FOR", "CM_MAIL_FOR", "CM_CT1_FOR", "CM_TEL_CT1", "CM_RAD_CT1", "CM_CT2_FOR", "CM_TEL_CT2",
                          "CM_RAD_CT2"})
        par(c, QryFor.value(QLatin1String(c)).toString().trimmed());
    for (const char* c : {"CM_NR_PED", "CM_VEC", "CM_ANO_MOD", "CM_MTR_VEC", "CM_FAB_VEC", "CM_CMB", "CM_COR_VEC"})
        par(c, QryPed.value(QLatin1String(c)).toString().trimmed());
    // Dates and total are passed as typed values, not as text like the fields above.
    par("CM_DAT_PED", QryPed.value(s("CM_DAT_PED")));
    par("CM_DAT_PREV", QryPed.value(s("CM_DAT_PREV")));
    par("CM_TOT_PED", QryPed.value(s("CM_TOT_PED")));
    par("Cambio", PedidoProd::Cambio(QryPed.value(s("CM_CAM_BIO")).toString()));
    par("DadosVec", QryPed.value(s("CM_DADOS_VEC")).toString().trimmed() == QLatin1String("S") ? s("S") : QString());
    par("codExtra", sIncCodAut == QLatin1String("F") ? s("CÓD. FOR.") : s("CÓD. LOJA"));
    par("TotalItens", QString::number(QryItePed.size()));
    par("emissao", QDateTime::currentDateTime().toString(s("dd/MM/yyyy HH:mm")));
    // Works on a copy, so QryItePed keeps the values as read. The insert also creates a field that
    // a line lacks, so all lines have these five.
    QList<QVariantMap> linhas = QryItePed;
    for (QVariantMap& l : linhas)
        for (const char* c : {"CM_DES_ITE", "CM_UNI_DAD_ENTR", "CM_COD_PEC", "CODIGOEXTRA", "FABRICANTE"})
            l.insert(QLatin1String(c), l.value(QLatin1String(c)).toString().trimmed());
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));
    return r;
}

bool TFrmDMImpPedido::Imprimir(QWidget* pai)
{
    auto r = relatorio();
    if (!r)
        return false;
    const bool ok = r->Visualiza(pai);
    if (!ok)
        m_erro = r->Erro();
    return ok;
}

// Success needs both the report's own result and the file on disk, looked up under the path
// CaminhoPDF derives from the given one. m_erro can therefore be empty after a failure.
bool TFrmDMImpPedido::GerarPDF(const QString& sCaminho)
{
    auto r = relatorio();
    if (!r)
        return false;
    const bool ok = r->GeraPDF(sCaminho) && QFile::exists(TRelatorio::CaminhoPDF(sCaminho));
    if (!ok)
        m_erro = r->Erro();
    return ok;
}

// bControle affects the extra code column of the spreadsheet and the question about the situation
// after an e-mail; the report and the PDF don't depend on it.
TSaidasPedido::TSaidasPedido(TDMPrincipal& principal, QWidget* pai, bool bControle) : m_p(principal), m_pai(pai), m_bControle(bControle) {}

namespace {

// An empty map means there is no such order, which is how the callers recognise that nothing is
// selected.
QVariantMap pedidoImpPedido(TDMPrincipal& dm, int iCodPed)
{
    return Sql::PrimeiraLinha(dm.DBAUTO(), s("SELECT CM_COD_PED, CM_NR_PED, CM_COD_FOR, CM_SIT_CAO FROM TAB_CAD_PED WHERE CM_COD_PED = ?"),
                              {iCodPed});
}

} // namespace

// A false result without an error text ends without a notice.
void TSaidasPedido::Imprimir(int iCodPed)
{
    const QVariantMap ped = pedidoImpPedido(m_p, iCodPed);
    if (ped.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    TFrmDMImpPedido rel(m_p, iCodPed, ped.value(s("CM_COD_FOR")).toInt());
    if (!rel.Imprimir(m_pai) && !rel.Erro().isEmpty())
        m_p.Mensagens().Aviso(rel.Erro(), kAviso);
}

void TSaidasPedido::SalvaPDF(int iCodPed)
{
    const QVariantMap ped = pedidoImpPedido(m_p, iCodPed);
    if (ped.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    // An unset callback counts as a cancelled choice. The callback returns a path without
    // extension, since ".pdf" is added below; in SalvaXLS the name already carries its extension.
    const QString base = EscolhePDF ? EscolhePDF(ImpPedido::NomeArquivo(ped.value(s("CM_NR_PED")).toString())) : QString();
    if (base.trimmed().isEmpty())
        return;
    TFrmDMImpPedido rel(m_p, iCodPed, ped.value(s("CM_COD_FOR")).toInt());
    m_p.Mensagens().Informacao(rel.GerarPDF(base + s(".pdf")) ? s("Arquivo gerado com sucesso!") : s("Não foi possível gerar o PDF."),
                               kInformacao);
}

// A missing order or supplier doesn't stop it; the related texts and dates just stay empty.
TPlanilhaPedido TSaidasPedido::Planilha(int iCodPed)
{
    TPlanilhaPedido p;
    const QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap aut = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 CM_RAZ_SOC, CM_CNPJ, CM_TELS, CM_MAIL FROM TAB_CAD_AUT"));
    p.sEmpresa = aut.value(s("CM_RAZ_SOC")).toString().trimmed();
    p.sCnpj = aut.value(s("CM_CNPJ")).toString().trimmed();
    p.sTelefones = aut.value(s("CM_TELS")).toString().trimmed();
    p.sEmail = aut.value(s("CM_MAIL")).toString().trimmed();
    const QVariantMap ped = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {iCodPed});
    const QVariantMap forn =
        Sql::PrimeiraLinha(db, s("SELECT CM_RAZ_SOC, CM_FAN_TAS, CM_TEL1_FOR, CM_MAIL_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"),
                           {ped.value(s("CM_COD_FOR"))});
    p.sFornecedor = forn.value(s("CM_RAZ_SOC")).toString().trimmed();
    p.sFantasia = forn.value(s("CM_FAN_TAS")).toString().trimmed();
    p.sTelFor = forn.value(s("CM_TEL1_FOR")).toString().trimmed();
    p.sEmailFor = forn.value(s("CM_MAIL_FOR")).toString().trimmed();
    p.dDatPed = ped.value(s("CM_DAT_PED")).toDate();
    p.dDatPrev = ped.value(s("CM_DAT_PREV")).toDate();
    const QString extra = CtrPedidos::CodigoExtra(m_p);
    p.bColunasControle = m_bControle;
    // "L" titles the column "CÓD. LOJA" and "F" titles it "CÓD. FOR."; other values leave it
    // untitled. bComExtra repeats the same two cases so that codes never appear under an empty
    // title.
    if (m_bControle)
        p.sTituloExtra = extra == QLatin1String("L") ? s("CÓD. LOJA") : extra == QLatin1String("F") ? s("CÓD. FOR.") : QString();
    const bool bComExtra = m_bControle && (extra == QLatin1String("L") || extra == QLatin1String("F"));
    for (const QVariantMap& l : CtrPedidos::Itens(m_p, iCodPed)) {
        TPlanilhaPedido::TItem i;
        i.sDescricao = l.value(s("CM_DES_ITE")).toString().trimmed();
        i.sUnidade = l.value(s("CM_UNI_DAD_ENTR")).toString().trimmed();
        i.sCodPec = l.value(s("CM_COD_PEC")).toString().trimmed();
        i.dQtd = l.value(s("CM_QTD_ENTR")).toDouble();
        i.sExtra = bComExtra ? l.value(s("CODIGOEXTRA")).toString().trimmed() : QString();
        i.sFabricante = l.value(s("FABRICANTE")).toString().trimmed();
        p.itens << i;
    }
    return p;
}

void TSaidasPedido::SalvaXLS(int iCodPed)
{
    const QVariantMap ped = pedidoImpPedido(m_p, iCodPed);
    const QString sCaminho =
        EscolheXLS ? EscolheXLS(ImpPedido::NomeArquivo(ped.value(s("CM_NR_PED")).toString()) + s(".xlsx")) : QString();
    if (sCaminho.trimmed().isEmpty())
        return;
    // Asked before anything is written, so a refusal leaves the existing file as it was.
    if (QFile::exists(sCaminho)
        && !m_p.Mensagens().Pergunta(s("Já existe um arquivo com esse nome no local especificado. Deseja substituir esse arquivo?"),
                                     kPergunta)) {
        m_p.Mensagens().Aviso(s("Arquivo NÃO foi gerado."), kAviso);
        return;
    }
    QString erro;
    if (!PlanilhaPedido::Grava(Planilha(iCodPed), sCaminho, erro)) {
        m_p.Mensagens().Aviso(erro, kAviso);
        return;
    }
    m_p.Mensagens().Aviso(s("Arquivo salvo com sucesso!"), s("AVISO"));
}

// Makes the file, opens the e-mail window with it attached and deletes it afterwards. A file that
// can't be made ends the method before the window opens.
void TSaidasPedido::EnviaEmail(int iCodPed, bool bXLS)
{
    const QVariantMap ped = pedidoImpPedido(m_p, iCodPed);
    if (ped.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    const int iFor = ped.value(s("CM_COD_FOR")).toInt();
    // This station's own folder, the name made safe before anything of that name is deleted.
    const QString base = Texto::GeraNomeArqPDF(ImpPedido::NomeArquivo(ped.value(s("CM_NR_PED")).toString()));
    QString sArquivo;
    if (bXLS) {
        sArquivo = base + s(".xlsx");
        QString erro;
        if (!PlanilhaPedido::Grava(Planilha(iCodPed), sArquivo, erro)) {
            m_p.Mensagens().Aviso(erro, kAviso);
            return;
        }
    } else {
        sArquivo = base + s(".pdf");
        // An old PDF of the same name would satisfy the existence test in GerarPDF and could be
        // sent in place of the new one.
        QFile::remove(sArquivo);
        TFrmDMImpPedido rel(m_p, iCodPed, iFor);
        if (!rel.GerarPDF(sArquivo)) {
            QFile::remove(sArquivo);
            m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), kInformacao);
            return;
        }
    }
    TEnviodeEmail::TPedido pedido;
    pedido.tipoEmail = TtipoEmails::tpPedidoProd;
    pedido.iCodFor = iFor;
    pedido.iCodCli = -1;
    pedido.anexos.append({sArquivo, true});
    // The result tells whether the window could be opened, not whether the message was sent, which
    // is why the situation below is asked for and not set directly.
    const bool bAbriu = TEnviodeEmail::AbreJanela(m_p, m_pai, pedido);
    // Sent or not, the file made for the e-mail goes.
    QFile::remove(sArquivo);
    if (!bAbriu) {
        m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    // The tests run from left to right, so the question appears only under bControle and for an
    // order not yet ENVIADO. The situation compared is the one read before the window opened.
    if (m_bControle && ped.value(s("CM_SIT_CAO")).toString().trimmed() != Codigo(TStatusPedido::Enviado)
        && m_p.Mensagens().Pergunta(s("Alterar o a situação desse pedido para: ENVIADO?"), kPergunta))
        PedidoProd::AlteraSituacao(m_p, iCodPed, TStatusPedido::Enviado);
}
