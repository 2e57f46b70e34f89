/*
 * Shows a product's registered and new purchase value and collects the user's answer through four
 * exclusive radio buttons and two check boxes. The opener sets the input properties before showing
 * the dialog, showEvent turns them into text, and the save slot copies the controls into the
 * result flags and accepts. Until that slot runs the flags keep their earlier values, false in a
 * new dialog.
 */
#include "purchasing/FrmValCompra.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmValCompra);

TFrmValCompra::TFrmValCompra(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmValCompra"));
    setWindowTitle(s("VALOR DE COMPRA"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    auto* grpValor = new QGroupBox(s("VALOR DE COMPRA"), this);
    LblProduto = new QLabel(grpValor);
    LblProduto->setObjectName(s("LblProduto"));
    LblProduto->setWordWrap(true);
    EdtValorAnt = new QLineEdit(grpValor);
    EdtValorAnt->setObjectName(s("EdtValorAnt"));
    EdtValorNovo = new QLineEdit(grpValor);
    EdtValorNovo->setObjectName(s("EdtValorNovo"));
    // Display only: the save slot doesn't read these fields back, so typing in them would have no
    // effect.
    for (QLineEdit* e : {EdtValorAnt, EdtValorNovo}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    auto* lv = new QFormLayout(grpValor);
    lv->addRow(LblProduto);
    lv->addRow(s("Valor de compra do cadastro"), EdtValorAnt);
    lv->addRow(s("Novo valor de compra"), EdtValorNovo);

    auto* grpOpcoes = new QGroupBox(s("OPÇÕES"), this);
    RadAplica = new QRadioButton(s("Aplicar neste"), grpOpcoes);
    RadAplica->setObjectName(s("RadAplica"));
    RadAplicaTodos = new QRadioButton(s("Aplicar em todos"), grpOpcoes);
    RadAplicaTodos->setObjectName(s("RadAplicaTodos"));
    RadNaoAplica = new QRadioButton(s("Não aplicar neste"), grpOpcoes);
    RadNaoAplica->setObjectName(s("RadNaoAplica"));
    RadNaoAplicaTodos = new QRadioButton(s("Não aplicar em todos"), grpOpcoes);
    RadNaoAplicaTodos->setObjectName(s("RadNaoAplicaTodos"));
    // Sharing the parent grpOpcoes makes the four radio buttons exclusive. With one checked from
    // the start, exactly one of the four flags is true after saving.
    RadAplica->setChecked(true);
    ChkAuto = new QCheckBox(s("Atualizar valor de compra automaticamente no cadastro."), grpOpcoes);
    ChkAuto->setObjectName(s("ChkAuto"));
    ChkMantemVenda = new QCheckBox(s("Manter valor de venda (recalcular % lucro)"), grpOpcoes);
    ChkMantemVenda->setObjectName(s("ChkMantemVenda"));
    auto* lo = new QVBoxLayout(grpOpcoes);
    // The list type is spelled out because radio buttons and check boxes are different pointer
    // types, from which a plain braced list can't deduce one.
    for (QWidget* w : std::initializer_list<QWidget*>{RadAplica, RadAplicaTodos, RadNaoAplica, RadNaoAplicaTodos, ChkAuto, ChkMantemVenda})
        lo->addWidget(w);

    btnSalvarAtualizacao = new QPushButton(s("Salvar"), this);
    btnSalvarAtualizacao->setObjectName(s("btnSalvarAtualizacao"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(grpValor);
    raiz->addWidget(grpOpcoes);
    raiz->addWidget(btnSalvarAtualizacao);
    connect(btnSalvarAtualizacao, &QPushButton::clicked, this, &TFrmValCompra::btnSalvarAtualizacaoClick);
    // These names are the object names set above, so a renamed check box must be renamed here too.
    m_p.LigaStorage(this, {{s("ChkAuto"), s("tcheckbox"), s("Checked")}, {s("ChkMantemVenda"), s("tcheckbox"), s("Checked")}});
    m_p.LigaPrevineFormHide(this);
}

// The texts are filled here because the properties are set after construction; the constructor
// would still see an empty name and zeros.
void TFrmValCompra::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    LblProduto->setText(s("Produto: ") + sProduto + s("."));
    EdtValorAnt->setText(Texto::FormatFloat(s("#0.00"), dValorAnt));
    EdtValorNovo->setText(Texto::FormatFloat(s("#0.00"), dValorNovo));
}

// Every flag is overwritten, so nothing remains of an earlier save. accept() comes last because it
// ends the dialog, and the opener then reads the flags.
void TFrmValCompra::btnSalvarAtualizacaoClick()
{
    bAplica = RadAplica->isChecked();
    bAplicaTodos = RadAplicaTodos->isChecked();
    bNaoAplica = RadNaoAplica->isChecked();
    bNaoAplicaTodos = RadNaoAplicaTodos->isChecked();
    bManterValorVenda = ChkMantemVenda->isChecked();
    bAtualizarValor = ChkAuto->isChecked();
    accept();
}
