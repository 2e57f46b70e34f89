/*
 * Lists products that are out of stock or running low, and prints that list or saves it as PDF.
 * Filtra is the centre: it builds a query from the two filter controls, keeps it in m_consulta and
 * loads the grid from it. Print and PDF hand that same m_consulta to TFrmDMLmbProd, so they follow
 * the filter and order last applied. The model adds the colours and the price format while the
 * grid paints.
 */
#include "statistics/FrmLmbPecas.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "statistics/FrmDMLmbProd.h"
#include "statistics/LmbPecas.h"
#include "ui/BotaoAjuda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLmbPecas);

namespace {

// Red for missing, blue for low, on white; the purchase value in its picture.
class TModeloLmb : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;
    // Runs for each cell and role the view asks about, so the colour comes from the row's stock
    // and not from the cell's own column.
    QVariant data(const QModelIndex& i, int papel) const override
    {
        // A stock of 3 gives blue; 0, a negative stock or a null, which converts to 0, gives red.
        if (papel == Qt::ForegroundRole)
            return QColor(record(i.row()).value(s("CM_QTD_EST")).toDouble() > 0 ? Qt::blue : Qt::red);
        // A fixed white keeps both text colours readable whatever the desktop theme.
        if (papel == Qt::BackgroundRole)
            return QColor(Qt::white);
        const QVariant v = QSqlQueryModel::data(i, papel);
        // Column 6 is the purchase value, by the query's column order. A null is passed through so
        // that the cell stays empty instead of showing a zero price.
        if (papel == Qt::DisplayRole && i.column() == 6 && !v.isNull())
            return Texto::FormatFloat(s("###0.00"), v.toDouble());
        return v;
    }
};

// Titles by position: their order must follow the query's columns, and their number must match the
// loop in Filtra.
const char* const kTitulosLmb[] = {"Descrição", "UN", "Cód. Loja", "Cód. Fabricante", "Máxima", "Mínima", "Compra(R$)", "Estoque", "Disp",
                                   "Fabricante", "Aplicação"};

} // namespace

TFrmLmbPecas::TFrmLmbPecas(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmLmbPecas"));
    setWindowTitle(s(" LEMBRETE DE PRODUTOS EM FALTA E ACABANDO"));
    auto* lay = new QVBoxLayout(this);
    auto* opcoes = new QGroupBox(s("OPÇÕES DA GRADE"), this);
    auto* lo = new QHBoxLayout(opcoes);
    CmbOrdena = new QComboBox(opcoes);
    CmbOrdena->setObjectName(s("CmbOrdena"));
    // The chosen position, not the text, goes to LmbPecas::Consulta, so reordering these items
    // changes what each one sorts by.
    CmbOrdena->addItems({s("Descrição"), s("Cód. Loja"), s("Cód. Fabricante"), s("Valor de compra"), s("Qtd. em estoque"),
                         s("Qtd. disponível")});
    ChkMin = new QCheckBox(s("Mostrar apenas produtos com estoque mínimo definido com valor maior que zero"), opcoes);
    ChkMin->setObjectName(s("ChkMin"));
    ChkAplc = new QCheckBox(s("Imprimir aplicação"), opcoes);
    ChkAplc->setObjectName(s("ChkAplc"));
    lo->addWidget(new QLabel(s("Ordenar por:"), opcoes));
    lo->addWidget(CmbOrdena);
    lo->addWidget(ChkMin);
    lo->addWidget(ChkAplc);
    lo->addWidget(new QLabel(s("<span style='color:blue'>&#9632;</span> Acabando  <span style='color:red'>&#9632;</span> Em Falta"), opcoes));
    lay->addWidget(opcoes);
    m_modelo = new TModeloLmb(this);
    DbGridLmb = new QTableView(this);
    DbGridLmb->setObjectName(s("DbGridLmb"));
    DbGridLmb->setModel(m_modelo);
    DbGridLmb->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridLmb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridLmb->verticalHeader()->hide();
    lay->addWidget(DbGridLmb, 1);
    auto* rodape = new QHBoxLayout;
    auto* legendas = new QVBoxLayout;
    legendas->addWidget(new QLabel(s("Para desativar esse lembrete acesse ADMINISTRAÇÃO > CONFIGURAÇÕES e desmarque a opção \"Ao abrir > "
                                     "Mostrar lembrete de estoque\"."),
                                   this));
    legendas->addWidget(new QLabel(s("Duplo click para acessar o cadastro do produto."), this));
    rodape->addLayout(legendas, 1);
    BtnImprimir = new QPushButton(s("Imprimir"), this);
    BtnImprimir->setObjectName(s("BtnImprimir"));
    BtnImprimir->setAutoDefault(false);
    PopImprimir = new QMenu(this);
    PopImprimir->addAction(s("Imprimir"), this, &TFrmLmbPecas::Imprimir1Click);
    // The lambda leaves the path at its empty default, which makes the method ask for a file.
    PopImprimir->addAction(s("Salvar em PDF"), this, [this] { SalvaremPDF1Click(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {}));
    lay->addLayout(rodape);
    resize(1000, 600);

    // Linked before the signals are connected, so that an index set here or just below does not
    // run the query; the Filtra call at the end loads the list once. ChkAplc is not among the
    // linked settings.
    m_p.LigaStorage(this, {{s("CmbOrdena"), s("tcombobox"), s("ItemIndex")}, {s("ChkMin"), s("tcheckbox"), s("Checked")}});
    // An index of -1 means no item is selected, and the query needs a valid order, so it falls
    // back to the first one.
    if (CmbOrdena->currentIndex() < 0)
        CmbOrdena->setCurrentIndex(0);
    connect(CmbOrdena, &QComboBox::currentIndexChanged, this, &TFrmLmbPecas::Filtra);
    // clicked answers the user and not setChecked. ChkAplc needs no connection, as it is read when
    // printing and does not change the list.
    connect(ChkMin, &QCheckBox::clicked, this, &TFrmLmbPecas::Filtra);
    connect(DbGridLmb, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { DbGridLmbDblClick(i.row()); });
    Filtra();
}

TFrmLmbPecas::~TFrmLmbPecas() = default;

int TFrmLmbPecas::Linhas() const { return m_modelo->rowCount(); }

void TFrmLmbPecas::Filtra()
{
    // Replaced as a whole on each call, so the reports never work from older filter settings than
    // the last Filtra.
    m_consulta = LmbPecas::Consulta(ChkMin->isChecked(), CmbOrdena->currentIndex());
    try {
        RelatEst::CarregaModelo(*m_modelo, m_p, m_consulta);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // Set after the load because QSqlQueryModel refuses header data for columns it does not have
    // yet.
    for (int c = 0; c < 11; ++c)
        m_modelo->setHeaderData(c, Qt::Horizontal, s(kTitulosLmb[c]));
    // The twelfth column has no title and is hidden from the grid, but its value can still be read
    // through the model's record.
    DbGridLmb->setColumnHidden(11, true);
}

void TFrmLmbPecas::DbGridLmbDblClick(int iLinha)
{
    // A row outside the list gives an empty record and so code 0, which opens nothing. The code is
    // read before Filtra reloads the model and row numbers lose their meaning.
    const int iCod = m_modelo->record(iLinha).value(s("CM_COD_EST")).toInt();
    // The right is checked only once there is a product to open.
    if (iCod > 0 && m_p.TemAutorizacao(20)) {
        Janelas::AbreModal(s("TFrmNovoCadProd"), m_p, this, {{"iCodAbre", iCod}});
    }
    // Reloads after the modal window closes, since an edit there may have changed the stock or
    // taken the product off the list.
    Filtra();
}

void TFrmLmbPecas::Imprimir1Click()
{
    TFrmDMLmbProd dm(m_p);
    dm.QryPeca = m_consulta;
    dm.bAplicacao = ChkAplc->isChecked();
    // False with an empty error text shows no message; only a reported error does.
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmLmbPecas::SalvaremPDF1Click(const QString& sCaminho)
{
    QString arq = sCaminho;
    if (arq.isEmpty()) {
        arq = QFileDialog::getSaveFileName(this, s("Selecione onde salvar o arquivo"), s("Produtos em Falta.pdf"),
                                           s("Arquivos *.PDF (*.pdf)"));
        // Cancelling the dialog gives an empty path and ends here, with no report and no message.
        if (arq.isEmpty())
            return;
    }
    TFrmDMLmbProd dm(m_p);
    dm.QryPeca = m_consulta;
    // The report layer asks before replacing a file that is there.
    if (dm.GerarPDF(arq))
        m_p.Mensagens().Informacao(s("Arquivo gerado com sucesso!"), s("Informação"));
    else
        m_p.Mensagens().Informacao(s("Não foi possível gerar o PDF."), s("Informação"));
}
