#include "services/FrmSelSeg.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelSeg);

namespace {
} // namespace

TFrmSelSeg::TFrmSelSeg(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), Selecao(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelSeg"));
    setWindowTitle(s("SELECIONE A SEGURADORA"));
    m_p.LigaPrevineFormHide(this);

    EdtPesq = cria<QLineEdit>(this, "EdtPesq");
    EdtPesq->setValidator(new TValidadorMaiusculas(EdtPesq));
    RadComec = cria<QRadioButton>(this, "RadComec");
    RadComec->setText(s("Começa com"));
    RadComec->setChecked(true);
    RadTem = cria<QRadioButton>(this, "RadTem");
    RadTem->setText(s("Tem"));
    DbGridFornec = cria<QTableView>(this, "DbGridFornec");
    DbGridFornec->setModel(&Selecao.Modelo());
    DbGridFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridFornec->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridFornec->verticalHeader()->hide();
    LarguraPelosTitulos(DbGridFornec, s("Seguradora"));
    BitBtn1 = cria<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(s("Selecionar"));
    BitBtn2 = cria<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(s("Cadastro"));
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(s("Nome ou CNPJ:"), this));
    pesquisa->addWidget(EdtPesq, 1);
    pesquisa->addWidget(RadComec);
    pesquisa->addWidget(RadTem);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(s("De um \"duplo clique\" ou tecle \"ENTER\" sobre a seguradora para seleciona-la."), this), 1);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(pesquisa);
    lay->addWidget(DbGridFornec, 1);
    lay->addLayout(botoes);
    resize(720, 480);

    connect(EdtPesq, &QLineEdit::textChanged, this, &TFrmSelSeg::EdtPesqChange);
    connect(EdtPesq, &QLineEdit::returnPressed, this, [this] { DbGridFornec->setFocus(); });
    connect(RadComec, &QRadioButton::clicked, this, &TFrmSelSeg::Filtra);
    connect(RadTem, &QRadioButton::clicked, this, &TFrmSelSeg::Filtra);
    connect(DbGridFornec, &QAbstractItemView::doubleClicked, this, &TFrmSelSeg::DbGridFornecDblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmSelSeg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmSelSeg::BitBtn2Click);
    DbGridFornec->installEventFilter(this);
}

void TFrmSelSeg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    BitBtn2->setVisible(!bOcultaCadastro);
    Filtra();
    // Brought to the front once, over whatever the opener did meanwhile.
    TrazAFrenteDepois(this, 1000);
}

void TFrmSelSeg::Filtra()
{
    TentaCadastro(m_p, [this] { Selecao.Filtra(EdtPesq->text(), RadComec->isChecked()); });
    DbGridFornec->hideColumn(TSelSeg::ColCodigo);
    if (Selecao.Linhas() > 0)
        DbGridFornec->setCurrentIndex(Selecao.Modelo().index(0, TSelSeg::ColNome));
}

void TFrmSelSeg::EdtPesqChange()
{
    Filtra();
}

void TFrmSelSeg::DbGridFornecDblClick()
{
    BitBtn1Click();
}

void TFrmSelSeg::BitBtn1Click()
{
    const QModelIndex i = DbGridFornec->currentIndex();
    if (i.isValid() && Selecao.Seleciona(i.row()))
        accept();
}

void TFrmSelSeg::BitBtn2Click()
{
    bool pode = false;
    TentaCadastro(m_p, [&] { pode = Selecao.PodeAbrirCadastro(); });
    if (!pode)
        return;
    Janelas::AbreModal(QStringLiteral("TFrmCadSeg"), m_p, this);
    Filtra();
}

bool TFrmSelSeg::eventFilter(QObject* o, QEvent* e)
{
    if (o == DbGridFornec && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BitBtn1Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
