/*
 * Serves as picker for both service orders and counter sales, with m_tipo deciding texts, fields
 * and columns. A number typed and entered is looked up by Selecao and shown in the panel, and
 * BtnSelecionar then takes it. The other way is the search window, whose choice is taken at once
 * without passing through the panel. Both ways fill m_escolha before accepting.
 */
#include "services/FrmSelOS.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelOS);

TFrmSelDocumento::TFrmSelDocumento(TDMPrincipal& principal, TTipoDocumento tipo, QWidget* parent)
    : QDialog(parent), Selecao(principal, tipo), m_p(principal), m_tipo(tipo)
{
    const bool os = tipo == TTipoDocumento::OS;
    setWindowTitle(os ? s("SELECIONAR ORDEM DE SERVIÇO") : s("SELECIONAR VENDA"));
    if (os)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtNumero = cria<QLineEdit>(this, "EdtNumero");
    // Digits only, but the empty text is valid too. QLineEdit emits returnPressed only for valid
    // input, so Enter on an empty field still reaches EdtNumeroEnter.
    EdtNumero->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EdtNumero));
    PnlDocumento = cria<QGroupBox>(this, "PnlDocumento");
    PnlDocumento->setTitle(os ? s("ORDEM DE SERVIÇO") : s("VENDA BALCÃO"));
    auto* painel = new QFormLayout(PnlDocumento);
    DbEdtNumero = CriaSomenteLeitura(PnlDocumento, "DbEdtNumero");
    DbEdtCliente = CriaSomenteLeitura(PnlDocumento, "DbEdtCliente");
    DbEdtData = CriaSomenteLeitura(PnlDocumento, "DbEdtData");
    // Only the fields of the current type are made; those of the other type are not created here.
    // mostraDocumento has to branch on the same type before it touches them.
    if (os) {
        DbEdtVeiculo = CriaSomenteLeitura(PnlDocumento, "DbEdtVeiculo");
        DbEdtPlaca = CriaSomenteLeitura(PnlDocumento, "DbEdtPlaca");
        DbEdtMontadora = CriaSomenteLeitura(PnlDocumento, "DbEdtMontadora");
        painel->addRow(s("Nr. OS"), DbEdtNumero);
        painel->addRow(s("Cliente"), DbEdtCliente);
        painel->addRow(s("Data de Entrada"), DbEdtData);
        painel->addRow(s("Veículo"), DbEdtVeiculo);
        painel->addRow(s("Placa"), DbEdtPlaca);
        painel->addRow(s("Montadora"), DbEdtMontadora);
    } else {
        DbEdtTotal = CriaSomenteLeitura(PnlDocumento, "DbEdtTotal");
        painel->addRow(s("Nr. VENDA"), DbEdtNumero);
        painel->addRow(s("Data"), DbEdtData);
        painel->addRow(s("Total"), DbEdtTotal);
        painel->addRow(s("Cliente"), DbEdtCliente);
    }
    BtnProcurar = cria<QPushButton>(this, "BtnProcurar");
    BtnProcurar->setText(os ? s("Procurar OS") : s("Procurar VENDA"));
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    // Enter in EdtNumero should only look the number up; an auto-default button would be clicked
    // by the same key.
    for (QPushButton* b : {BtnProcurar, BtnSelecionar})
        b->setAutoDefault(false);

    auto* numero = new QHBoxLayout;
    numero->addWidget(new QLabel(os ? s("Informe o número da OS:") : s("Informe o número da VENDA:"), this));
    numero->addWidget(EdtNumero, 1);
    numero->addWidget(BtnProcurar);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnSelecionar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(numero);
    lay->addWidget(PnlDocumento);
    lay->addLayout(botoes);
    resize(560, 320);

    connect(EdtNumero, &QLineEdit::returnPressed, this, &TFrmSelDocumento::EdtNumeroEnter);
    connect(BtnProcurar, &QPushButton::clicked, this, &TFrmSelDocumento::BtnProcurarClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelDocumento::BtnSelecionarClick);
}

void TFrmSelDocumento::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Later shows keep the document already found; only the first starts from an empty selection
    // and panel.
    if (m_mostrada)
        return;
    m_mostrada = true;
    Selecao.Limpa();
    mostraDocumento();
    EdtNumero->setFocus();
    // The window is brought to the front again a second after showing. With this as context, the
    // call is dropped if the dialog is destroyed before then.
    QTimer::singleShot(1000, this, [this] {
        raise();
        activateWindow();
    });
}

// Copies the document held by Selecao into the panel. Null columns come out as blank text, so the
// same code also empties the panel after Limpa.
void TFrmSelDocumento::mostraDocumento()
{
    const bool os = m_tipo == TTipoDocumento::OS;
    const auto texto = [this](const char* coluna) { return Selecao.Campo(QString::fromLatin1(coluna)).toString(); };
    DbEdtNumero->setText(texto(os ? "CM_NUM_OS" : "CM_NUM_ORC"));
    DbEdtCliente->setText(texto("CM_NOM_CLI"));
    if (os) {
        // A null date converts to an invalid QDate, whose text is empty, so no test is needed
        // here.
        DbEdtData->setText(Selecao.Campo(QStringLiteral("CM_DAT_ENT")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        DbEdtVeiculo->setText(texto("CM_VEC"));
        DbEdtPlaca->setText(texto("CM_PLC_VEC"));
        DbEdtMontadora->setText(texto("CM_FAB_VEC"));
    } else {
        const QVariant dataVenda = Selecao.Campo(QStringLiteral("CM_DAT_VND"));
        DbEdtData->setText(dataVenda.isNull() ? QString() : dataVenda.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
        const QVariant total = Selecao.Campo(QStringLiteral("CM_VAL_TOT"));
        DbEdtTotal->setText(total.isNull() ? QString() : Texto::FormatFloat(QStringLiteral("#,##0.00"), total.toDouble()));
    }
}

void TFrmSelDocumento::EdtNumeroEnter()
{
    // If the search does not finish, r stays Vazio and the typed number is left untouched.
    TSelDocumento::TBusca r = TSelDocumento::TBusca::Vazio;
    TentaCadastro(m_p, [&] { r = Selecao.Procura(EdtNumero->text()); });
    // Redrawn for every result, so the panel always matches what Selecao holds now, not the
    // document of an earlier search.
    mostraDocumento();
    switch (r) {
    case TSelDocumento::TBusca::Achou:
        // A found order moves the user on to BtnSelecionar. A found sale stays in the panel while
        // the number field is cleared for another entry.
        if (m_tipo == TTipoDocumento::OS)
            BtnSelecionar->setFocus();
        else
            EdtNumero->clear();
        break;
    case TSelDocumento::TBusca::NaoAchou:
        // The number stays but is selected, so typing a new one replaces it.
        EdtNumero->selectAll();
        break;
    case TSelDocumento::TBusca::NaoNumero:
        EdtNumero->clear();
        break;
    case TSelDocumento::TBusca::Vazio:
        break;
    }
}

void TFrmSelDocumento::BtnProcurarClick()
{
    // The search's choice, key and number, is this picker's.
    const QString busca = m_tipo == TTipoDocumento::OS ? QStringLiteral("TFrmPesquisarOS") : QStringLiteral("TFrmPesquisarVenda");
    // The search runs as a window over this one. Closing it without a choice, or with a key that
    // is not above 0, leaves the picker open and unchanged.
    if (const std::optional<TDocumentoEscolhido> d = Janelas::AbreEscolha(busca, m_p, this).Escolha<TDocumentoEscolhido>(); d && d->iCodigo > 0) {
        // Set before accept, so the choice is already there when the dialog closes.
        m_escolha = d;
        accept();
    }
}

void TFrmSelDocumento::BtnSelecionarClick()
{
    // When Seleciona answers false, the window stays open and m_escolha is not touched.
    if (Selecao.Seleciona()) {
        m_escolha = Selecao.Escolha();
        accept();
    }
}

// Fixes the type to service orders; everything else comes from the base.
TFrmSelOS::TFrmSelOS(TDMPrincipal& principal, QWidget* parent) : TFrmSelDocumento(principal, TTipoDocumento::OS, parent)
{
    setObjectName(QStringLiteral("FrmSelOS"));
}
