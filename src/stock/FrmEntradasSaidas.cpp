/*
 * Shows the stock entries and exits of one product with their totals, and lets those launched by
 * hand be deleted; a second small window lists the sales that hold the product reserved.
 * TEntradasSaidas has the SQL and the deletion rules, TFrmEntradasSaidas the filters, grids and
 * buttons. A change of filter, order or product leads to Lista, which builds a TFiltro from the
 * controls, reads both lists and refills the models and total labels. iCodEst must be set before a
 * window is shown, because the first showEvent reads it. The lists kept from the last reading
 * match the grid rows one to one, and deletion relies on that.
 */
#include "stock/FrmEntradasSaidas.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "finance/AjudaFinanceiro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Escolha.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"
#include "stock/MovManual.h"
#include "core/Dinheiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_JANELA(TFrmEntradasSaidas);
REGISTRA_JANELA(TFrmProdReserv);

// Named, not anonymous: the unity build puts several windows into one unit.
namespace FrmES {

// The newest rows come first by default. These two are also the fallback for a heading without a
// clause of its own, and they must start with "ORDER BY " like the others, since the queries test
// for that prefix.
const QString kOrdemEntradas = QStringLiteral("ORDER BY CM_DAT_ENT DESC");
const QString kOrdemSaidas = QStringLiteral("ORDER BY DATA DESC");

QString dinheiro(double v) { return TEditValor::Formata(v, 2, true); }

QString numero(double v) { return QString::number(v, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Grid cells are read-only: the grids are views of what was read, and nothing here writes a cell
// back. appendRow hands the item to the model, which then deletes it.
QStandardItem* item(const QString& texto, bool direita = false)
{
    auto* i = new QStandardItem(texto);
    i->setEditable(false);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

} // namespace FrmES

using FrmES::kOrdemEntradas;
using FrmES::kOrdemSaidas;

TEntradasSaidas::TEntradasSaidas(TDMPrincipal& principal) : m_p(principal) {}

// Turns a clicked heading into its sort clause. The keys must equal the headings given to
// GrdEntradas letter by letter; a heading missing here, such as "Fornecedor", gets the default
// order instead of an error.
QString TEntradasSaidas::OrdemEntradas(const QString& titulo)
{
    static const QHash<QString, QString> ordens{{s("Nr. Entrada"), QStringLiteral("ORDER BY CM_COD_NF")},
                                                {s("Data entrada"), QStringLiteral("ORDER BY CM_DAT_ENT DESC")},
                                                {s("Qtde."), QStringLiteral("ORDER BY CM_QTD_PEC")},
                                                {s("Valor Compra"), QStringLiteral("ORDER BY CM_VAL_UNI")},
                                                {s("Valor Total"), QStringLiteral("ORDER BY CM_VAL_TOT")}};
    return ordens.value(titulo, kOrdemEntradas);
}

// Works as OrdemEntradas does, for the headings of GrdSaidas. "Cliente", "Desconto" and
// "Observações" have no clause, so clicking them brings back the newest-first order.
QString TEntradasSaidas::OrdemSaidas(const QString& titulo)
{
    static const QHash<QString, QString> ordens{
        {s("Nr. Vnd/OS"), QStringLiteral("ORDER BY NUM")},       {s("Data"), QStringLiteral("ORDER BY DATA DESC")},
        {s("Meio de saída"), QStringLiteral("ORDER BY PROV")},   {s("Qtde."), QStringLiteral("ORDER BY QTD")},
        {s("Valor venda"), QStringLiteral("ORDER BY VALUNI")},   {s("Valor total"), QStringLiteral("ORDER BY VALTOT")},
        {s("Valor liquid."), QStringLiteral("ORDER BY VALLIQ")}};
    return ordens.value(titulo, kOrdemSaidas);
}

// Reads the entries of one product and sums them during the same pass, so the totals cover exactly
// the rows returned. Only the entry half of totais is reset and filled; Saidas does the other
// half, which lets Lista pass one TTotais to both.
QList<TEntradasSaidas::TEntrada> TEntradasSaidas::Entradas(const TFiltro& f, const QString& ordem, TTotais& totais)
{
    // The order is one of the fixed clauses above, never typed text.
    QString sql = QStringLiteral("SELECT * FROM (SELECT I.CM_COD_ITE, I.CM_COD_NF, N.CM_NR_NF, I.CM_DAT_ENT, I.CM_QTD_PEC, "
                                 "I.CM_CUSTO_UNI, I.CM_CUSTO_TOT, I.CM_VAL_UNI, I.CM_VAL_TOT, "
                                 "N.CM_FOR_NEC AS FOR_NF, I.CM_FOR_NEC, I.CM_OBS "
                                 "FROM TAB_ITE_NF I LEFT JOIN TAB_CAD_NF N ON N.CM_COD_NF = I.CM_COD_NF "
                                 "WHERE I.CM_COD_EST = ?");
    // Values bind by position: the product comes first, and the dates are appended only together
    // with their two question marks. A new condition has to add its text and its value at the same
    // point.
    QVariantList v{f.iCodEst};
    // The invoice key decides what counts as "com nota", and the same null test sets bComNota
    // below. With any other value of the filter no condition is added and both kinds are listed.
    if (f.notas == TNotas::ComNota)
        sql += QStringLiteral(" AND I.CM_COD_NF IS NOT NULL");
    else if (f.notas == TNotas::SemNota)
        sql += QStringLiteral(" AND I.CM_COD_NF IS NULL");
    // BETWEEN takes in both end dates, so a period of a single day, with equal start and end, is
    // valid.
    if (!f.bSemFiltro) {
        sql += QStringLiteral(" AND I.CM_DAT_ENT BETWEEN ? AND ?");
        v << f.inicio << f.termino;
    }
    // The inner SELECT is wrapped as X so that the clauses can use bare column names: CM_COD_NF is
    // in both joined tables and would be ambiguous without it. That is also why the invoice's
    // CM_FOR_NEC is renamed FOR_NF, as X can't have two columns of one name.
    sql += QStringLiteral(") X ") + (ordem.startsWith(QLatin1String("ORDER BY ")) ? ordem : kOrdemEntradas);
    QList<TEntrada> r;
    totais.entradas = 0;
    totais.comprasCent = TCentavos();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        // The indexes follow the column list of the inner SELECT, so a column inserted in the
        // middle shifts all those after it. Adding at the end keeps these reads right.
        TEntrada e;
        e.iCodIte = q.value(0).toInt();
        e.bComNota = !q.value(1).isNull();
        e.data = q.value(3).toDate();
        e.qtd = q.value(4).toDouble();
        e.valorCompra = TCentavos::DeColuna(q.value(5));
        e.valorTotal = TCentavos::DeColuna(q.value(6));
        // An entry with an invoice shows the number and supplier of the invoice, not the ones of
        // its own line. As the join is a LEFT JOIN, a line whose invoice row isn't found is still
        // listed, with both cells blank.
        if (e.bComNota) {
            e.nrEntrada = q.value(2).toString();
            e.fornecedor = q.value(9).toString();
        } else {
            e.nrEntrada = QStringLiteral("S/ NF");
            // The text is trimmed before the test, so a supplier made of blanks counts as none and
            // the row reads "Entrada manual".
            const QString proprio = q.value(10).toString().trimmed();
            e.fornecedor = proprio.isEmpty() ? QStringLiteral("Entrada manual") : proprio;
        }
        e.obs = q.value(11).toString();
        totais.entradas += e.qtd;
        totais.comprasCent += e.valorTotal;
        r << e;
    }
    return r;
}

// Reads the exits of one product from HIST_SAI_TOT, where service orders, sales, manual exits and
// returns stand together, told apart by PROV. CODPAI is a key into a different table for each
// kind, so PROV is part of both join conditions: with CODPAI 7 on a sale, service order 7 must not
// lend its client's name. Kinds other than these two get a null client. Only the exit half of
// totais is touched.
QList<TEntradasSaidas::TSaida> TEntradasSaidas::Saidas(const TFiltro& f, const QString& ordem, TTotais& totais)
{
    QString sql = QStringLiteral(
        "SELECT * FROM (SELECT H.NUM, H.DATA, H.PROV, H.QTD, H.VALUNI, H.VALTOT, H.VALLIQ, H.OBS, H.CODTAB, H.TABELA, "
        "CASE WHEN H.PROV CONTAINING 'ORDEM DE SERVICO' THEN O.CM_NOM_CLI WHEN H.PROV CONTAINING 'VENDA' THEN V.CM_NOM_CLI "
        "END AS CLIENTE "
        "FROM HIST_SAI_TOT H "
        "LEFT JOIN TAB_CAD_OS O ON H.PROV CONTAINING 'ORDEM DE SERVICO' AND O.CM_COD_OS = H.CODPAI "
        "LEFT JOIN TAB_VND_BAL V ON H.PROV CONTAINING 'VENDA' AND V.CM_COD_VND = H.CODPAI "
        "WHERE H.CODEST = ?");
    QVariantList v{f.iCodEst};
    // Indexed by TMeio, whose value comes straight from the position in CmbMeio: 0 is "Todas" and
    // its null adds no condition, 3 is "Saídas Manuais" and filters by "SAIDA MANUAL". A new kind
    // must take the same position here, in the enum and in the combo, or the filter lists another
    // kind or reads past the array.
    static const char* const provs[] = {nullptr, "ORDEM DE SERVICO", "VENDA", "SAIDA MANUAL", "DEVOLUCAO"};
    if (const char* prov = provs[int(f.meio)]) {
        sql += QStringLiteral(" AND H.PROV = ?");
        v << QString::fromLatin1(prov);
    }
    if (!f.bSemFiltro) {
        sql += QStringLiteral(" AND H.DATA BETWEEN ? AND ?");
        v << f.inicio << f.termino;
    }
    // Here too the wrapping lets the clauses name the columns bare, without the H, O or V prefix,
    // and a text that isn't an ORDER BY clause is replaced by the default.
    sql += QStringLiteral(") X ") + (ordem.startsWith(QLatin1String("ORDER BY ")) ? ordem : kOrdemSaidas);
    QList<TSaida> r;
    totais.saidas = 0;
    totais.vendasCent = TCentavos();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TSaida x;
        x.num = q.value(0).toString();
        x.data = q.value(1).toDate();
        x.prov = q.value(2).toString();
        x.qtd = q.value(3).toDouble();
        x.valorUni = TCentavos::DeColuna(q.value(4));
        x.valorTot = TCentavos::DeColuna(q.value(5));
        x.valorLiq = TCentavos::DeColuna(q.value(6));
        x.obs = q.value(7).toString();
        x.iCodTab = q.value(8).toInt();
        // Trimmed because ExcluiSaida compares the table name exactly; trailing blanks would make
        // it refuse a manual exit.
        x.tabela = q.value(9).toString().trimmed();
        x.cliente = q.value(10).toString();
        totais.saidas += x.qtd;
        // The total adds the net value, after discount, of each listed exit. Manual exits and
        // returns are counted as well when the filter shows them, so the figure follows CmbMeio.
        totais.vendasCent += x.valorLiq;
        r << x;
    }
    return r;
}

// Deletes one entry launched without an invoice. False means that nothing was attempted, because
// there was no row, it belongs to an invoice or the user declined. True tells the caller to list
// again, and it is returned even when no row was deleted.
bool TEntradasSaidas::ExcluiEntrada(const TEntrada* e)
{
    IMensagens& msg = m_p.Mensagens();
    if (!e) {
        msg.Aviso(s("Nenhuma entrada para ser excluída."));
        return false;
    }
    // An invoice line is refused before the question, as it has to be removed from the entry that
    // owns it. The row may be stale by now, hence the second test in the DELETE itself.
    if (e->bComNota) {
        msg.Informacao(s("Essa é uma entrada feita por meio da janela ENTRADA PRODUTOS. Para cancelar essa entrada é "
                         "necessário acessar sua respectiva entrada e excluir esse item."),
                       kInformacao);
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir essa entrada?")))
        return false;
    // Opened only after the answer, so that no unit of work stays open while the question waits on
    // the screen.
    TUnitOfWork uow(m_p.DBAUTO());
    // Only a row that still has no invoice: one tied to an invoice meanwhile stays.
    const int n = ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_ITE_NF WHERE CM_COD_ITE = ? AND CM_COD_NF IS NULL"),
                                 {e->iCodIte});
    uow.Confirma();
    // Zero rows means that another station got there first. The method still goes on to return
    // true, since the grid then shows a row that no longer exists as listed and needs the new
    // reading.
    if (n == 0)
        msg.Aviso(s("Essa entrada já foi excluída ou alterada em outra estação."));
    return true;
}

// Deletes one manual exit, with the same meaning of true and false as in ExcluiEntrada. The kind
// is checked first on the row as listed, then again by the WHERE on the row as it is now in the
// database.
bool TEntradasSaidas::ExcluiSaida(const TSaida* x)
{
    IMensagens& msg = m_p.Mensagens();
    if (!x) {
        msg.Aviso(s("Nenhuma saída a ser excluída."));
        return false;
    }
    if (x->prov.trimmed() != QLatin1String("SAIDA MANUAL")) {
        msg.Aviso(s("Você só pode excluir saídas que foram lançadas manualmente por meio dessa janela."));
        return false;
    }
    // The table the exit came from, as the history names it; the key alone could name a sale's
    // line in the other table.
    QString sql;
    // Each branch has its own key and type columns, CM_TIP in one table and CM_TIPO in the other.
    // The tests on the type and on the null CM_COD_VND keep a line that belongs to a sale from
    // being deleted, even if its key is the one passed. Any other table name is refused, so sql is
    // never empty at the DELETE.
    if (x->tabela == QLatin1String("TAB_ITE_VND"))
        sql = QStringLiteral("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ? AND CM_TIP = 'MA' AND CM_COD_VND IS NULL");
    else if (x->tabela == QLatin1String("TAB_INSUMO_VND"))
        sql = QStringLiteral("DELETE FROM TAB_INSUMO_VND WHERE CM_COD_INSUMO_VND = ? AND CM_TIPO = 'MA' AND CM_COD_VND IS NULL");
    else {
        msg.Aviso(s("Você só pode excluir saídas que foram lançadas manualmente por meio dessa janela."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja excluir essa saída?")))
        return false;
    TUnitOfWork uow(m_p.DBAUTO());
    const int n = ExecutaComando(m_p.DBAUTO(), sql, {x->iCodTab});
    uow.Confirma();
    if (n == 0)
        msg.Aviso(s("Essa saída já foi excluída em outra estação."));
    return true;
}

// ---- window ------------------------------------------------------------------------------------

TFrmEntradasSaidas::TFrmEntradasSaidas(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal), m_logica(principal), m_ordemEntradas(kOrdemEntradas), m_ordemSaidas(kOrdemSaidas)
{
    setObjectName(QStringLiteral("FrmEntradasSaidas"));
    setWindowTitle(s("ENTRADAS E SAÍDAS DE PRODUTOS"));
    resize(1000, 700);
    setMinimumSize(0, 0);

    auto* grpProduto = cria<QGroupBox>(this, "GrpProduto");
    grpProduto->setTitle(QStringLiteral("PRODUTO"));
    auto* gp = new QGridLayout(grpProduto);
    int col = 0;
    // Adds a caption in row 0 with its value box under it in row 1, and moves col on. The label
    // comes by reference to the member pointer, so the member is set here. Six calls leave col at
    // 6: the search button takes column 6 and the help button column 7.
    auto rotulo = [&](QLabel*& l, const char* nome, const char* texto) {
        gp->addWidget(new QLabel(s(texto), grpProduto), 0, col);
        l = cria<QLabel>(grpProduto, nome);
        l->setFrameShape(QFrame::StyledPanel);
        gp->addWidget(l, 1, col++);
    };
    rotulo(lblDescricao, "lblDescricao", "Descrição do Produto");
    rotulo(lblCodLoja, "lblCodLoja", "Cód. Loja");
    rotulo(lblCodFab, "lblCodFab", "Cód. Fabricante");
    rotulo(lblCodBarras, "lblCodBarras", "Cód. Barras");
    rotulo(lblUnidade, "lblUnidade", "Unid.");
    rotulo(lblFabricante, "lblFabricante", "Fabricante");
    gp->setColumnStretch(0, 3);
    ImgPesqProd = cria<QToolButton>(grpProduto, "ImgPesqProd");
    ImgPesqProd->setText(QStringLiteral("..."));
    ImgPesqProd->setToolTip(s("Pesquisar produto"));
    gp->addWidget(ImgPesqProd, 1, col);
    gp->addWidget(AjudaFinanceiro::CriaBotao(
                      m_p, this,
                      {{s("Manual passo-a-passo"),
                        {AjudaFinanceiro::PassoAPasso(s("Ajustar quantidade do estoque"), 9),
                         AjudaFinanceiro::PassoAPasso(s("Lançar saída manual"), 139)}},
                       {QString(),
                        {{s("Guia de referência"), QStringLiteral("/video-aula/video-aulas.asp?tema=entradas-e-saidas"),
                          s("Não foi possível abrir o browser(navegador) para assistir a video aula.")}}}}),
                  1, col + 1);

    auto* grpPeriodo = cria<QGroupBox>(this, "GrpPeriodo");
    grpPeriodo->setTitle(s("PERÍODO"));
    auto* fPer = new QFormLayout(grpPeriodo);
    edtInicio = cria<TEditData>(grpPeriodo, "edtInicio");
    edtTermino = cria<TEditData>(grpPeriodo, "edtTermino");
    ChkSemFiltro = cria<QCheckBox>(grpPeriodo, "ChkSemFiltro");
    ChkSemFiltro->setText(QStringLiteral("Sem filtro"));
    fPer->addRow(s("Início"), edtInicio);
    fPer->addRow(s("Término"), edtTermino);
    fPer->addRow(ChkSemFiltro);

    auto* grpQtd = cria<QGroupBox>(this, "GrpQuantidade");
    grpQtd->setTitle(QStringLiteral("QUANTIDADE"));
    auto* fQtd = new QFormLayout(grpQtd);
    fQtd->addRow(QStringLiteral("Entradas"), lblEntradas = cria<QLabel>(grpQtd, "lblEntradas"));
    fQtd->addRow(s("Saídas"), lblSaidas = cria<QLabel>(grpQtd, "lblSaidas"));
    auto* grpTot = cria<QGroupBox>(this, "GrpTotais");
    grpTot->setTitle(QStringLiteral("TOTAIS"));
    auto* fTot = new QFormLayout(grpTot);
    fTot->addRow(QStringLiteral("Compras"), lblCompras = cria<QLabel>(grpTot, "lblCompras"));
    fTot->addRow(QStringLiteral("Vendas"), lblVendas = cria<QLabel>(grpTot, "lblVendas"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(grpPeriodo);
    topo->addWidget(grpQtd);
    topo->addWidget(grpTot);

    // Builds one grid with its model and stores the model in the member passed by reference.
    // setModel doesn't take ownership, so the window is made the model's parent. Single row
    // selection fits the deletion, which handles one row, and CustomContextMenu is what makes the
    // view emit the signal that opens the popup.
    auto grade = [this](QWidget* dono, const char* nome, QStandardItemModel*& modelo, const char* nomeModelo,
                        const QStringList& titulos) {
        auto* g = cria<QTableView>(dono, nome);
        modelo = new QStandardItemModel(0, titulos.size(), this);
        modelo->setObjectName(QString::fromLatin1(nomeModelo));
        modelo->setHorizontalHeaderLabels(titulos);
        g->setModel(modelo);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        g->horizontalHeader()->setSectionsClickable(true);
        return g;
    };

    auto* grpEnt = cria<QGroupBox>(this, "GrpEntradas");
    grpEnt->setTitle(QStringLiteral("ENTRADAS"));
    auto* lEnt = new QVBoxLayout(grpEnt);
    // The order of these headings must be the order of the cells in Lista's appendRow, and their
    // texts are the keys of OrdemEntradas. Renaming one here without the other silently loses its
    // sorting.
    GrdEntradas = grade(grpEnt, "GrdEntradas", QryEntradas, "QryEntradas",
                        {s("Nr. Entrada"), s("Data entrada"), s("Qtde."), s("Valor Compra"), s("Valor Total"), s("Fornecedor"),
                         s("Observação")});
    CmbNotas = cria<QComboBox>(grpEnt, "CmbNotas");
    // filtro() casts the position to TNotas, so the items must keep the order of that enum.
    CmbNotas->addItems({s("Com e Sem nota"), s("Com nota"), s("Sem nota")});
    BtnEntrada = cria<QPushButton>(grpEnt, "BtnEntrada");
    BtnEntrada->setText(s("Lançar &entrada sem NF"));
    BtnCsvEntradas = cria<QPushButton>(grpEnt, "BtnCsvEntradas");
    BtnCsvEntradas->setText(s("Salvar em CSV"));
    auto* barraEnt = new QHBoxLayout;
    barraEnt->addWidget(new QLabel(s("Mostrando:"), grpEnt));
    barraEnt->addWidget(CmbNotas);
    barraEnt->addWidget(BtnEntrada);
    barraEnt->addStretch(1);
    barraEnt->addWidget(BtnCsvEntradas);
    lEnt->addLayout(barraEnt);
    lEnt->addWidget(GrdEntradas);
    lEnt->addWidget(new QLabel(s("Botão direito do mouse sobre uma entrada para excluí-la."), grpEnt));

    auto* grpSai = cria<QGroupBox>(this, "GrpSaidas");
    grpSai->setTitle(s("SAÍDAS"));
    auto* lSai = new QVBoxLayout(grpSai);
    GrdSaidas = grade(grpSai, "GrdSaidas", QrySaidas, "QrySaidas",
                      {s("Nr. Vnd/OS"), s("Data"), s("Cliente"), s("Meio de saída"), s("Qtde."), s("Valor venda"),
                       s("Valor total"), s("Desconto"), s("Valor liquid."), s("Observações")});
    // Starts hidden to agree with ChkCliente, which starts unchecked; from then on ChkClienteClick
    // keeps the two in step.
    GrdSaidas->setColumnHidden(ColCliente, true);
    CmbMeio = cria<QComboBox>(grpSai, "CmbMeio");
    // The position is cast to TMeio and then used as the index in the PROV table of Saidas, so the
    // three must keep one order.
    CmbMeio->addItems({s("Todas"), s("Ordens de Serviço"), s("Vendas balcão"), s("Saídas Manuais"), s("Devoluções")});
    BtnSaida = cria<QPushButton>(grpSai, "BtnSaida");
    BtnSaida->setText(s("Lançar &saída (manual)"));
    ChkCliente = cria<QCheckBox>(grpSai, "ChkCliente");
    ChkCliente->setText(s("Mostrar Nome do Cliente"));
    BtnCsvSaidas = cria<QPushButton>(grpSai, "BtnCsvSaidas");
    BtnCsvSaidas->setText(s("Salvar em CSV"));
    auto* barraSai = new QHBoxLayout;
    barraSai->addWidget(new QLabel(s("Mostrando:"), grpSai));
    barraSai->addWidget(CmbMeio);
    barraSai->addWidget(BtnSaida);
    barraSai->addStretch(1);
    barraSai->addWidget(ChkCliente);
    barraSai->addWidget(BtnCsvSaidas);
    lSai->addLayout(barraSai);
    lSai->addWidget(GrdSaidas);
    lSai->addWidget(new QLabel(s("Botão direito do mouse sobre uma saída para excluí-la."), grpSai));

    auto* l = new QVBoxLayout(this);
    l->addWidget(grpProduto);
    l->addLayout(topo);
    l->addWidget(grpEnt, 1);
    l->addWidget(grpSai, 1);
    // Buttons in a QDialog are auto-default, so Enter in a date field would press one of them,
    // opening a manual launch or a CSV export by accident.
    for (QPushButton* b : {BtnEntrada, BtnSaida, BtnCsvEntradas, BtnCsvSaidas})
        b->setAutoDefault(false);

    // On opening: the first day of the server's month to today; "Sem filtro" as left last time.
    const QDate hoje = m_p.DataServidor();
    m_inicio = QDate(hoje.year(), hoje.month(), 1);
    m_termino = hoje;
    // Both dates are set before the signals are connected; otherwise mudouData would run with only
    // the start date filled in and could refuse a correct period.
    edtInicio->setDate(m_inicio);
    edtTermino->setDate(m_termino);
    m_p.LigaStorage(this, {{QStringLiteral("ChkSemFiltro"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")}});

    // Each field goes with its own last accepted date, the one mudouData puts back after a
    // refusal.
    connect(edtInicio, &QDateEdit::dateChanged, this, [this] { mudouData(edtInicio, m_inicio); });
    connect(edtTermino, &QDateEdit::dateChanged, this, [this] { mudouData(edtTermino, m_termino); });
    connect(ChkSemFiltro, &QCheckBox::toggled, this, &TFrmEntradasSaidas::Lista);
    connect(CmbNotas, &QComboBox::currentIndexChanged, this, &TFrmEntradasSaidas::Lista);
    connect(CmbMeio, &QComboBox::currentIndexChanged, this, &TFrmEntradasSaidas::Lista);
    connect(ChkCliente, &QCheckBox::toggled, this, &TFrmEntradasSaidas::ChkClienteClick);
    connect(BtnEntrada, &QPushButton::clicked, this, &TFrmEntradasSaidas::BtnEntradaClick);
    connect(BtnSaida, &QPushButton::clicked, this, &TFrmEntradasSaidas::BtnSaidaClick);
    // A double click launches a new manual entry, like the button; it doesn't open the row
    // clicked.
    connect(GrdEntradas, &QTableView::doubleClicked, this, &TFrmEntradasSaidas::BtnEntradaClick);
    connect(GrdSaidas, &QTableView::doubleClicked, this, &TFrmEntradasSaidas::BtnSaidaClick);
    connect(ImgPesqProd, &QToolButton::clicked, this, &TFrmEntradasSaidas::ImgPesqProdClick);
    connect(GrdEntradas->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmEntradasSaidas::OrdenaEntradas);
    connect(GrdSaidas->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmEntradasSaidas::OrdenaSaidas);
    connect(BtnCsvEntradas, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*QryEntradas, m_p.Mensagens(), this); });
    connect(BtnCsvSaidas, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*QrySaidas, m_p.Mensagens(), this); });
    auto* menuEnt = new QMenu(this);
    menuEnt->setObjectName(QStringLiteral("PopEntradas"));
    menuEnt->addAction(s("Excluir entrada"), this, &TFrmEntradasSaidas::ExcluirEntradaClick);
    // For a scroll area the signal gives the point in viewport coordinates. Mapping it from the
    // grid itself would shift the menu by the size of the headers.
    connect(GrdEntradas, &QWidget::customContextMenuRequested, this,
            [this, menuEnt](const QPoint& p) { menuEnt->popup(GrdEntradas->viewport()->mapToGlobal(p)); });
    auto* menuSai = new QMenu(this);
    menuSai->setObjectName(QStringLiteral("PopSaidas"));
    menuSai->addAction(s("Excluir saída"), this, &TFrmEntradasSaidas::ExcluirSaidaClick);
    connect(GrdSaidas, &QWidget::customContextMenuRequested, this,
            [this, menuSai](const QPoint& p) { menuSai->popup(GrdSaidas->viewport()->mapToGlobal(p)); });
}

// The first reading waits for the first show because iCodEst isn't known in the constructor.
// m_aberta has to be set before Lista, which returns at once without it, and it also keeps a later
// show from loading and scheduling the note again. The note comes a second later, over a window
// already filled; with this as the timer's context, it is dropped if the window is destroyed
// before then.
void TFrmEntradasSaidas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    carregaProduto();
    Lista();
    QTimer::singleShot(1000, this, &TFrmEntradasSaidas::NotaInformacao);
}

// Shows the introductory note while CM_INF_ES is on. If the user asks not to see it again, the
// setting is turned off in TAB_CON_FIG; the UPDATE has no WHERE, so the choice isn't kept per
// user.
void TFrmEntradasSaidas::NotaInformacao()
{
    m_p.AbreCfgGer();
    if (!Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_INF_ES"))))
        return;
    const QStringList linhas{s("Nessa janela você visualiza todas as entradas e saídas"),
                             s("de um determinado produto. As informações dessa janela"),
                             s("são geradas automaticamente pelas ENTRADA DE PRODUTOS,"),
                             s("ORDENS DE SERVIÇO e VENDAS BALCÃO."),
                             QString(),
                             s("DICA: Utilize entradas e saidas MANUAIS apenas para"),
                             s("ajustes em estoque.")};
    bool parar = false;
    m_p.Mensagens().MsgNaoMostrar(false, QString(), linhas.join(QStringLiteral("\r\n")), s("INFORMAÇÃO"), parar);
    if (parar) {
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CON_FIG SET CM_INF_ES = 'False'"));
    }
}

void TFrmEntradasSaidas::carregaProduto()
{
    MovManual::TProduto p;
    MovManual::LeProduto(m_p, iCodEst, p);
    lblDescricao->setText(p.descricao);
    lblCodLoja->setText(p.codLoja);
    lblCodFab->setText(p.codFabricante);
    lblCodBarras->setText(p.codBarras);
    lblUnidade->setText(p.unidade);
    lblFabricante->setText(p.fabricante);
}

// Takes a snapshot of the controls, so both queries of one listing work with the same period.
// currentIndex is -1 when a combo has no selection, and qMax turns that into 0, the unfiltered
// choice.
TEntradasSaidas::TFiltro TFrmEntradasSaidas::filtro() const
{
    TEntradasSaidas::TFiltro f;
    f.iCodEst = iCodEst;
    f.bSemFiltro = ChkSemFiltro->isChecked();
    f.inicio = edtInicio->date();
    f.termino = edtTermino->date();
    f.notas = TEntradasSaidas::TNotas(qMax(0, CmbNotas->currentIndex()));
    f.meio = TEntradasSaidas::TMeio(qMax(0, CmbMeio->currentIndex()));
    return f;
}

// The one place that fills the grids. It reads both lists even if only one filter changed, which
// keeps the rows and the four totals from the same filter. Before the first show it does nothing,
// so signals raised while the window is being set up cost no query.
void TFrmEntradasSaidas::Lista()
{
    if (!m_aberta)
        return;
    const TEntradasSaidas::TFiltro f = filtro();
    TEntradasSaidas::TTotais t;
    m_entradas = m_logica.Entradas(f, m_ordemEntradas, t);
    m_saidas = m_logica.Saidas(f, m_ordemSaidas, t);
    // setRowCount(0) drops the rows but keeps the headings, which clear() would remove; the
    // sorting needs their texts. The rows go in the order of m_entradas, so that a grid row number
    // is also an index in the list.
    QryEntradas->setRowCount(0);
    for (const auto& e : std::as_const(m_entradas))
        QryEntradas->appendRow({FrmES::item(e.nrEntrada), FrmES::item(e.data.toString(QStringLiteral("dd/MM/yyyy"))), FrmES::item(FrmES::numero(e.qtd), true),
                                FrmES::item(FrmES::dinheiro(e.valorCompra.Reais()), true), FrmES::item(FrmES::dinheiro(e.valorTotal.Reais()), true), FrmES::item(e.fornecedor),
                                FrmES::item(e.obs)});
    QrySaidas->setRowCount(0);
    // Only the grid cuts the client's name, to 40 characters; m_saidas keeps it whole.
    for (const auto& x : std::as_const(m_saidas))
        QrySaidas->appendRow({FrmES::item(x.num), FrmES::item(x.data.toString(QStringLiteral("dd/MM/yyyy"))), FrmES::item(x.cliente.left(40)),
                              FrmES::item(x.prov), FrmES::item(FrmES::numero(x.qtd), true), FrmES::item(FrmES::dinheiro(x.valorUni.Reais()), true),
                              FrmES::item(FrmES::dinheiro(x.valorTot.Reais()), true), FrmES::item(FrmES::dinheiro(x.Desconto().Reais()), true),
                              FrmES::item(FrmES::dinheiro(x.valorLiq.Reais()), true), FrmES::item(x.obs)});
    lblEntradas->setText(FrmES::numero(t.entradas));
    lblSaidas->setText(FrmES::numero(t.saidas));
    lblCompras->setText(FrmES::dinheiro(t.comprasCent.Reais()));
    lblVendas->setText(FrmES::dinheiro(t.vendasCent.Reais()));
}

// Refuses a start date later than the end date and restores the last accepted one. With 01/03 to
// 10/03 on screen, a start of 15/03 brings the notice and goes back to 01/03; a start of 10/03 is
// accepted, as equal dates are a valid period.
void TFrmEntradasSaidas::mudouData(TEditData* editada, QDate& anterior)
{
    if (edtInicio->date() > edtTermino->date()) {
        m_p.Mensagens().Aviso(editada == edtTermino ? s("Data de \"término\" não pode ser menor que data de \"início\".")
                                                    : s("Data de \"início\" não pode ser maior que data de \"término\"."));
        // Without the blocker, setDate would emit dateChanged and enter this method again, listing
        // twice.
        const QSignalBlocker bloqueio(editada);
        editada->setDate(anterior);
    }
    // After a refusal this stores the date just restored, so the remembered value is always one
    // that made a valid period.
    anterior = editada->date();
    Lista();
}

void TFrmEntradasSaidas::ChkClienteClick()
{
    // Names are read with the rows: showing them lists nothing again.
    GrdSaidas->setColumnHidden(ColCliente, !ChkCliente->isChecked());
}

// The order stays in m_ordemEntradas and so survives later changes of filter or product. A second
// click on the same heading repeats the same order; it doesn't reverse it.
void TFrmEntradasSaidas::OrdenaEntradas(int coluna)
{
    m_ordemEntradas = TEntradasSaidas::OrdemEntradas(QryEntradas->headerData(coluna, Qt::Horizontal).toString());
    Lista();
}

void TFrmEntradasSaidas::OrdenaSaidas(int coluna)
{
    m_ordemSaidas = TEntradasSaidas::OrdemSaidas(QrySaidas->headerData(coluna, Qt::Horizontal).toString());
    Lista();
}

void TFrmEntradasSaidas::ExcluirEntradaClick()
{
    // With no current cell row 0 is used, so the command applies to the first entry. In an empty
    // list even row 0 is out of range, and the null pointer leads to the "Nenhuma entrada" notice.
    const int linha = GrdEntradas->currentIndex().isValid() ? GrdEntradas->currentIndex().row() : 0;
    const TEntradasSaidas::TEntrada* e = linha < m_entradas.size() ? &m_entradas.at(linha) : nullptr;
    try {
        // The pointer aims into m_entradas, which Lista replaces, so the new reading may come only
        // after ExcluiEntrada has finished with it. Being inside the try, a database error in the
        // new reading is also shown as a message.
        if (m_logica.ExcluiEntrada(e))
            Lista();
    } catch (const TErroBanco& x) {
        m_p.Mensagens().Erro(x.Mensagem());
    }
}

void TFrmEntradasSaidas::ExcluirSaidaClick()
{
    // Chooses the row as ExcluirEntradaClick does: the current one, else the first, else null for
    // an empty list.
    const int linha = GrdSaidas->currentIndex().isValid() ? GrdSaidas->currentIndex().row() : 0;
    const TEntradasSaidas::TSaida* x = linha < m_saidas.size() ? &m_saidas.at(linha) : nullptr;
    try {
        if (m_logica.ExcluiSaida(x))
            Lista();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

// Without the permission nothing is opened or read. After the modal window closes the lists are
// always read again, as its result isn't looked at.
void TFrmEntradasSaidas::BtnEntradaClick()
{
    if (!m_p.TemAutorizacao(117))
        return;
    Janelas::AbreModal(QStringLiteral("TFrmEntrmanual"), m_p, this, {{"iCodEst", iCodEst}});
    Lista();
}

void TFrmEntradasSaidas::BtnSaidaClick()
{
    if (!m_p.TemAutorizacao(118))
        return;
    // The product is read again at each click, since the window may have changed product, and its
    // destinacao decides which launch window opens: "INSUMO" has one of its own and any other
    // value gets the common one.
    MovManual::TProduto p;
    MovManual::LeProduto(m_p, iCodEst, p);
    Janelas::AbreModal(p.destinacao == QLatin1String("INSUMO") ? QStringLiteral("TFrmSaiManualInsumo")
                                                               : QStringLiteral("TFrmSaiManual"),
                       m_p, this, {{"iCodEst", iCodEst}});
    Lista();
}

void TFrmEntradasSaidas::ImgPesqProdClick()
{
    // A search closed without a choice gives -1 through value_or, and the present product stays.
    // With a choice, the window changes product in place, keeping the period, the filters and the
    // sort orders.
    const int iCodSel = Janelas::AbreEscolha(QStringLiteral("TFrmPesqProdGeral"), m_p, this,
                                             {{"bSeleciona", true}, {"bEntraNF", false}, {"bFiltraDestinacao", false}, {"bFiltraValor", false}})
                            .Escolha<int>()
                            .value_or(-1);
    if (iCodSel <= 0)
        return;
    iCodEst = iCodSel;
    carregaProduto();
    Lista();
}

// ---- reservations ------------------------------------------------------------------------------

TFrmProdReserv::TFrmProdReserv(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmProdReserv"));
    setWindowTitle(QStringLiteral("PRODUTO RESERVADO"));
    auto* grp = cria<QGroupBox>(this, "GrpReservas");
    grp->setTitle(s("LOCAIS ONDE O PRODUTO ESTÁ RESERVADO"));
    auto* lg = new QVBoxLayout(grp);
    lg->addWidget(new QLabel(QStringLiteral("Venda"), grp));
    GrdReservas = cria<QTableView>(grp, "GrdReservas");
    QryReservas = new QStandardItemModel(0, 4, this);
    QryReservas->setObjectName(QStringLiteral("QryReservas"));
    // These four headings follow the order of the columns in the query of showEvent, where the
    // cells are added.
    QryReservas->setHorizontalHeaderLabels({s("Qtde."), s("Nº"), s("Data"), s("Cliente")});
    GrdReservas->setModel(QryReservas);
    GrdReservas->horizontalHeader()->setStretchLastSection(true);
    lg->addWidget(GrdReservas);
    BtnOK = cria<QPushButton>(this, "BtnOK");
    BtnOK->setText(QStringLiteral("OK"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(grp);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOK);
    l->addLayout(botoes);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(600, 350);
}

// Fills the list once, on the first show, when iCodEst is already set. The rows are appended
// without clearing the model, so without the m_aberta test a second show would repeat them.
void TFrmProdReserv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    // The sales among what holds the product reserved, as the reserved counter counts it.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT SUM(R.QTD), V.CM_NUM_ORC, V.CM_DAT_VND, V.CM_NOM_CLI "
                                               "FROM RESERVAS_ESTOQUE R JOIN TAB_VND_BAL V ON V.CM_COD_VND = R.CODVND "
                                               "WHERE R.CODEST = ? "
                                               "GROUP BY V.CM_COD_VND, V.CM_NUM_ORC, V.CM_DAT_VND, V.CM_NOM_CLI "
                                               "ORDER BY V.CM_DAT_VND, V.CM_NUM_ORC"),
                                {iCodEst});
    // One row for each sale: two reservations of 2 and 3 in the same sale show as 5. The grouping
    // includes the sale's key, so two sales with equal number, date and client stay apart. The
    // inner JOIN leaves out reservations that have no sale.
    while (q.next())
        QryReservas->appendRow({FrmES::item(FrmES::numero(q.value(0).toDouble()), true), FrmES::item(q.value(1).toString(), true),
                                FrmES::item(q.value(2).toDate().toString(QStringLiteral("dd/MM/yyyy"))), FrmES::item(q.value(3).toString())});
}
