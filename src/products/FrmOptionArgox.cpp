/*
 * Collects a label model, a quantity and the printer connection, and hands them to a print run.
 * Edits to language and path go straight to m_logica as they are typed, and gravaPendente has them
 * stored before the model window opens, before printing and on closing. Printing asks m_logica for
 * a TPedidoArgox, copies it into the communication dialog and runs that modally. The opener must
 * set bLote and iCodEst before the dialog is shown, because showEvent locks the quantity from
 * bLote.
 */
#include "products/FrmOptionArgox.h"

#include "products/FrmComunicaARGOX.h"
#include "products/OptionArgox.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmOptionArgox);

TFrmOptionArgox::TFrmOptionArgox(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(std::make_unique<TOptionArgox>(principal))
{
    setObjectName(QStringLiteral("FrmOptionArgox"));
    setWindowTitle(s("OPÇÕES DE IMPRESSÃO ARGOX"));
    CmbModelo = cria<QComboBox>(this, "CmbModelo");
    CmbModelo->setMinimumContentsLength(24);
    BtnModelos = CriaBotao(this, "BtnModelos", QStringLiteral("..."));
    connect(BtnModelos, &QPushButton::clicked, this, &TFrmOptionArgox::BtnModelosClick);
    EdtQtd = cria<QLineEdit>(this, "EdtQtd");
    EdtQtd->setText(QStringLiteral("1"));
    EdtQtd->setMaxLength(9);

    GrpComunicacao = new QGroupBox(s("COMUNICAÇÃO"), this);
    GrpComunicacao->setObjectName(QStringLiteral("GrpComunicacao"));
    CmbPadrao = cria<QComboBox>(GrpComunicacao, "CmbPadrao");
    CmbPadrao->addItems({QStringLiteral("PPLA"), QStringLiteral("PPLB")});
    EdtCaminho = cria<QLineEdit>(GrpComunicacao, "EdtCaminho");
    LimitaPelaColuna(EdtCaminho, m_p.DBAUTO(), QStringLiteral("TAB_CFG_ARGOX"), QStringLiteral("CM_CAMINHO"), 200);
    EdtCaminho->setPlaceholderText(QStringLiteral("/dev/usb/lp0, tcp://192.168.0.50:9100, cups:ARGOX"));
    connect(CmbPadrao, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        // While the constructor copies the stored settings into the controls, m_mostrando is true,
        // so showing a value is not taken for an edit by the user.
        if (!m_mostrando)
            m_logica->DefineLinguagem(t);
    });
    connect(EdtCaminho, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_mostrando)
            m_logica->DefineCaminho(t);
    });
    auto* formCom = new QFormLayout(GrpComunicacao);
    formCom->addRow(s("Padrão"), CmbPadrao);
    formCom->addRow(s("Caminho/Porta"), EdtCaminho);

    BtnImprimir = CriaBotao(this, "BtnImprimir", QStringLiteral("Imprimir"));
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmOptionArgox::BtnImprimirClick);
    MemoAux = cria<QPlainTextEdit>(this, "MemoAux");
    MemoAux->hide();

    auto* linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(CmbModelo, 1);
    linhaModelo->addWidget(BtnModelos);
    auto* linhaQtd = new QHBoxLayout;
    linhaQtd->addWidget(new QLabel(s("Quantidade de etiquetas:"), this));
    linhaQtd->addWidget(EdtQtd);
    linhaQtd->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Selecione o modelo de etiqueta"), this));
    lay->addLayout(linhaModelo);
    lay->addLayout(linhaQtd);
    lay->addWidget(GrpComunicacao);
    lay->addWidget(BtnImprimir, 0, Qt::AlignRight);
    lay->addWidget(MemoAux);

    // Abre has to run before the controls are filled, because Cfg and the model list are read from
    // m_logica right after it.
    TentaCadastro(m_p, [this] { m_logica->Abre(); });
    m_mostrando = true;
    // A stored language that is neither PPLA nor PPLB gives findText -1, which leaves the box with
    // nothing selected.
    CmbPadrao->setCurrentIndex(CmbPadrao->findText(m_logica->Cfg.sLinguagem));
    EdtCaminho->setText(m_logica->Cfg.sCaminho);
    m_mostrando = false;
    preencheModelos();
    resize(460, 240);
}

TFrmOptionArgox::~TFrmOptionArgox() = default;

void TFrmOptionArgox::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The batch's quantity is its list's total.
    EdtQtd->setReadOnly(bLote);
    EdtQtd->setStyleSheet(bLote ? QStringLiteral("QLineEdit { background: #e0e0e0; }") : QString());
}

QStringList TFrmOptionArgox::LinhasMemoAux() const
{
    const QString t = MemoAux->toPlainText();
    // Splitting an empty text would give a list with one empty line, so an empty memo is turned
    // into an empty list here.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TFrmOptionArgox::DefineMemoAux(const QStringList& linhas) { MemoAux->setPlainText(linhas.join(QLatin1Char('\n'))); }

QString TFrmOptionArgox::TextoQtd() const { return EdtQtd->text(); }

void TFrmOptionArgox::DefineQtd(const QString& sQtd) { EdtQtd->setText(sQtd); }

void TFrmOptionArgox::preencheModelos()
{
    // The chosen model is remembered by its text, as its position may shift when the list changes.
    // If it is gone the first model is taken, and an empty list selects nothing (-1).
    const QString sAntes = CmbModelo->currentText();
    CmbModelo->clear();
    CmbModelo->addItems(m_logica->Modelos());
    const int i = CmbModelo->findText(sAntes);
    CmbModelo->setCurrentIndex(i >= 0 ? i : (CmbModelo->count() > 0 ? 0 : -1));
}

bool TFrmOptionArgox::gravaPendente()
{
    return TentaCadastro(m_p, [this] { m_logica->GravaPendente(); });
}

void TFrmOptionArgox::BtnModelosClick()
{
    // The result is not looked at: the model window opens even if saving did not succeed. The list
    // is read again afterwards because models may have changed there.
    gravaPendente();
    Janelas::AbreModal(QStringLiteral("TFrmModelosEtqArgox"), m_p, this);
    TentaCadastro(m_p, [this] { m_logica->RelistaModelos(); });
    preencheModelos();
}

void TFrmOptionArgox::BtnImprimirClick()
{
    // Printing stops here if the connection settings could not be stored.
    if (!gravaPendente())
        return;
    // Stays empty when Pedido throws or yields no order, and in both cases no print dialog opens.
    std::optional<TPedidoArgox> pedido;
    if (!TentaCadastro(m_p, [&] {
            pedido = m_logica->Pedido(CmbModelo->currentText(), EdtQtd->text(), bLote, iCodEst, LinhasMemoAux());
        }) || !pedido)
        return;
    // The dialog lives on the stack and exec blocks, so each field of the order must be set before
    // that call.
    TFrmComunicaARGOX FrmComunicaARGOX(m_p, this);
    FrmComunicaARGOX.bPPLA = pedido->bPPLA;
    FrmComunicaARGOX.bPPLB = pedido->bPPLB;
    FrmComunicaARGOX.iCodModelo = pedido->iCodModelo;
    FrmComunicaARGOX.sCaminhoImpressora = pedido->sCaminhoImpressora;
    FrmComunicaARGOX.iQtdEtiquetas = pedido->iQtdEtiquetas;
    FrmComunicaARGOX.MemoEtiquetas = pedido->MemoEtiquetas;
    FrmComunicaARGOX.exec();
}

void TFrmOptionArgox::reject()
{
    // Closing goes on whatever the outcome of the save, so a failed write cannot trap the user in
    // the dialog.
    gravaPendente();
    QDialog::reject();
}
