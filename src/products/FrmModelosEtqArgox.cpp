/*
 * Lists the label models and opens the editor for a new or chosen one, or deletes it.
 * TModelosEtqArgox does the reading, the permission test and the deletion, while the window keeps
 * each model's code hidden in its row. Relista refills the grid on showing and after the editor or
 * a deletion, and ModeloAtual gives the other methods the code to work on.
 */
#include "products/FrmModelosEtqArgox.h"

#include "products/CadModEtqArgox.h"
#include "core/Utf8.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Grades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmModelosEtqArgox);

TFrmModelosEtqArgox::TFrmModelosEtqArgox(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TModelosEtqArgox>(principal))
{
    setObjectName(QStringLiteral("FrmModelosEtqArgox"));
    setWindowTitle(QStringLiteral("MODELOS DE ETIQUETA ARGOX"));
    m_modelo = new QStandardItemModel(0, 4, this);
    m_modelo->setHorizontalHeaderLabels({s("Nome"), s("Etiquetas\npor linha"), s("Largura em\nmilimetros"),
                                         s("Altura em\nmilimetros")});
    GradeModelos = CriaGradeLista(this, "GradeModelos", m_modelo);
    connect(GradeModelos, &QTableView::doubleClicked, this, &TFrmModelosEtqArgox::BtnAlterarClick);

    BtnNovo = new QPushButton(s("Novo"), this);
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    BtnAlterar = new QPushButton(s("Alterar"), this);
    BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
    BtnExcluir = new QPushButton(s("Excluir"), this);
    BtnExcluir->setObjectName(QStringLiteral("BtnExcluir"));
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmModelosEtqArgox::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmModelosEtqArgox::BtnAlterarClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmModelosEtqArgox::BtnExcluirClick);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GradeModelos, 1);
    lay->addLayout(botoes);
    resize(560, 360);
}

// Defined here, where TModelosEtqArgox is a complete type, as destroying the unique_ptr to it
// requires.
TFrmModelosEtqArgox::~TFrmModelosEtqArgox() = default;

void TFrmModelosEtqArgox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Relista();
}

// Refills the grid and puts the cursor back on the same model.
void TFrmModelosEtqArgox::Relista()
{
    // Taken before the rows go, since clearing them also loses the current index.
    const int iAtual = ModeloAtual();
    TentaCadastro(m_p, [this] {
        // Read before the grid is cleared, so if the reading throws, the old rows remain.
        const QList<Argox::TModelo> modelos = m_logica->Lista();
        m_modelo->setRowCount(0);
        for (const Argox::TModelo& m : modelos) {
            auto* nome = new QStandardItem(m.sNome);
            // The code travels with the name cell; ModeloAtual and the search below read it from
            // column 0.
            nome->setData(m.iCod, Qt::UserRole);
            QList<QStandardItem*> linha{nome, new QStandardItem(QString::number(m.iQtdLinha)),
                                        new QStandardItem(QString::number(m.iLargura)),
                                        new QStandardItem(QString::number(m.iAltura))};
            for (int i = 1; i < linha.size(); ++i)
                linha.at(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_modelo->appendRow(linha);
        }
    });
    // Falls back to the first row when the model is gone. With codes 3, 5 and 8 and 5 current, the
    // cursor returns to row 1; had 5 been deleted, it would go to row 0.
    int iLinha = 0;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->item(i, 0)->data(Qt::UserRole).toInt() == iAtual)
            iLinha = i;
    if (m_modelo->rowCount() > 0)
        GradeModelos->setCurrentIndex(m_modelo->index(iLinha, 0));
    LarguraPelosTitulos(GradeModelos, s("Nome"));
}

// The code of the current row, or -1 when there is none, as in an empty grid.
int TFrmModelosEtqArgox::ModeloAtual() const
{
    const QModelIndex i = GradeModelos->currentIndex();
    if (!i.isValid())
        return -1;
    return m_modelo->item(i.row(), 0)->data(Qt::UserRole).toInt();
}

// A code of -1 opens the editor for a new model. The grid is refilled however the editor was
// closed.
void TFrmModelosEtqArgox::abreEditor(int iCod)
{
    Janelas::AbreModal(QStringLiteral("TFrmCadModEtqArgox"), m_p, this, {{"iCodModEtq", iCod}});
    Relista();
}

void TFrmModelosEtqArgox::BtnNovoClick() { abreEditor(-1); }

// Also runs on a double click. PodeAlterar decides first, and receives -1 when no row is current.
void TFrmModelosEtqArgox::BtnAlterarClick()
{
    if (m_logica->PodeAlterar(ModeloAtual()))
        abreEditor(ModeloAtual());
}

void TFrmModelosEtqArgox::BtnExcluirClick()
{
    TentaCadastro(m_p, [this] { m_logica->Exclui(ModeloAtual()); });
    Relista();
}
