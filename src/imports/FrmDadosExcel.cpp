/*
 * Asks how many spreadsheet rows to read and hands the answers back through two Qt properties. The
 * Importar button and Enter in the count field both lead to BitBtn1Click, which stores the answers
 * and accepts; a refused text leaves the dialog open and the stored answers as they were.
 */
#include "imports/FrmDadosExcel.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The import window asks for this class by the text "TFrmDadosExcel", so renaming the class means
// changing that string too.
REGISTRA_JANELA(TFrmDadosExcel);

TFrmDadosExcel::TFrmDadosExcel(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmDadosExcel"));
    setWindowTitle(s("Dados Excel"));
    // Borderless, with no close box: the buttons (or Esc, a cancel) end it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(s("DADOS DO EXCEL"), this);
    cabecalho->setAlignment(Qt::AlignCenter);
    cabecalho->setFrameShape(QFrame::Panel);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);
    Label1 = cria<QLabel>(this, "Label1");
    Label1->setText(s("Informe a quantidade de linhas a serem importadas do arquivo excel."));
    Label1->setWordWrap(true);
    raiz->addWidget(Label1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(s("Qtde. linhas:"), this));
    edtQtdLin = cria<QLineEdit>(this, "edtQtdLin");
    edtQtdLin->setText(s("1"));
    linha->addWidget(edtQtdLin, 1);
    chkTitulo = cria<QCheckBox>(this, "chkTitulo");
    chkTitulo->setText(s("Linha de titulo"));
    linha->addWidget(chkTitulo);
    raiz->addLayout(linha);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BitBtn1 = CriaBotao(this, "BitBtn1", s("Importar"));
    BitBtn2 = CriaBotao(this, "BitBtn2", s("Cancelar"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmDadosExcel::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmDadosExcel::BitBtn2Click);
    connect(edtQtdLin, &QLineEdit::returnPressed, this, &TFrmDadosExcel::BitBtn1Click);
    m_p.LigaPrevineFormHide(this);
    // Taken after the layout is filled, so that the height hint covers all the rows.
    resize(420, sizeHint().height());
}

void TFrmDadosExcel::BitBtn1Click()
{
    const QString texto = edtQtdLin->text().trimmed();
    if (texto.isEmpty()) {
        m_p.Mensagens().Informacao(s("Quantidade de linhas deve ser preenchida."), kAviso);
        edtQtdLin->setFocus();
        return;
    }
    // toInt converts the whole text or fails: "12" gives 12, while "12a", "1,5" or a number beyond
    // the int range leaves ok false and is refused.
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok) {
        m_p.Mensagens().Informacao(s("Quantidade de linhas digitadas deve ser preenchidas apenas com números."), kAviso);
        edtQtdLin->setFocus();
        edtQtdLin->selectAll();
        return;
    }
    // Set before accept(), because the caller reads them as soon as exec() returns. With 10 typed
    // and the title box ticked, PrimeiraLinha() gives 2 and QtdRegistros() gives 9.
    iQtdLin = n;
    bTitulo = chkTitulo->isChecked();
    accept();
}

void TFrmDadosExcel::BitBtn2Click()
{
    reject();
}
