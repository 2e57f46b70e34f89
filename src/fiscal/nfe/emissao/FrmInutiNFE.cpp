/*
 * Collects a range of document numbers and a justification and hands them to TInutilizacaoNFe,
 * which does the voiding. Showing the window builds that logic from the two properties set by the
 * opener, and a queued step then gives the notice and finds or loads the module. The button passes
 * the typed values on and closes the window only when the range was recorded. One flag marks a
 * request in progress and blocks both a second press and closing.
 */
#include "fiscal/nfe/emissao/FrmInutiNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmInutiNFE);

TFrmInutiNFE::TFrmInutiNFE(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_p(principal)
{
    setObjectName(s("FrmInutiNFE"));
    m_p.LigaPrevineFormHide(this);

    // The pattern \d* also matches an empty text, so a number field may be left blank and reaches
    // the logic that way. The maximum length also cuts texts set by the program, not just typing.
    auto edit = [this](const char* nome, int tamanho, bool bNumero) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        if (bNumero)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(s("\\d*")), e));
        return e;
    };
    GrpDados = new QGroupBox(s("DADOS"), this);
    GrpDados->setObjectName(s("GrpDados"));
    EdtModelo = edit("EdtModelo", 2, false);
    EdtModelo->setReadOnly(true);
    // Letters are accepted here, unlike in the year and number fields; the logic gets the series
    // as typed.
    EdtSerie = edit("EdtSerie", 3, false);
    EdtAno = edit("EdtAno", 4, true);
    EdtNumIni = edit("EdtNumIni", 9, true);
    EdtNumFim = edit("EdtNumFim", 9, true);
    auto* f = new QFormLayout(GrpDados);
    f->addRow(s("Modelo:"), EdtModelo);
    f->addRow(s("Série:"), EdtSerie);
    f->addRow(s("Ano:"), EdtAno);
    f->addRow(s("Nº inicial:"), EdtNumIni);
    f->addRow(s("Nº final"), EdtNumFim);

    GrpJustificativa = new QGroupBox(s("JUSTIFICATIVA"), this);
    GrpJustificativa->setObjectName(s("GrpJustificativa"));
    MemoJustificativa = new QPlainTextEdit(GrpJustificativa);
    MemoJustificativa->setObjectName(s("MemoJustificativa"));
    (new QVBoxLayout(GrpJustificativa))->addWidget(MemoJustificativa);

    BtnInutilizar = new QPushButton(s("Inutilizar"), this);
    BtnInutilizar->setObjectName(s("BtnInutilizar"));
    BtnInutilizar->setAutoDefault(false);
    LblMensagem = new QLabel(this);
    LblMensagem->setObjectName(s("LblMensagem"));
    LblMensagem->setWordWrap(true);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(LblMensagem, 1);
    botoes->addWidget(BtnInutilizar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpDados);
    lay->addWidget(GrpJustificativa, 1);
    lay->addLayout(botoes);

    connect(BtnInutilizar, &QPushButton::clicked, this, &TFrmInutiNFE::BtnInutilizarClick);
}

TFrmInutiNFE::~TFrmInutiNFE()
{
    // Only a module made by this window is released. One that was already loaded belongs to its
    // opener and must outlive the window.
    if (m_moduloProprio)
        LiberaModuloNFE();
}

void TFrmInutiNFE::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    // Built here and not in the constructor, because bNaoEnviaGoverno is set between construction
    // and the first show. The title and the explanation depend on that mode.
    m_inut = std::make_unique<TInutilizacaoNFe>(m_p, m_p.Mensagens(), bNaoEnviaGoverno);
    EdtModelo->setText(sModelo.trimmed());
    setWindowTitle(m_inut->Titulo());
    LblMensagem->setText(m_inut->Explicacao());
    // The opening message and the module's loading wait until the window is up: a message box
    // run from inside the show let the window system's first placement, at no size yet, through
    // its own event loop, and the window stayed squashed to its minimum.
    QTimer::singleShot(0, this, &TFrmInutiNFE::abre);
}

void TFrmInutiNFE::abre()
{
    m_p.Mensagens().Aviso(m_inut->Explicacao(), s("AVISO"));
    if (!FrmNovoModuloNFE && !bNaoEnviaGoverno) {
        // Opened without the list's module: this window loads one of its own for the request.
        TFrmNovoModuloNFE& m = CriaModuloNFE(m_p, m_p.Mensagens(), false);
        // Set before the loading is tried, so that a module whose configuration fails to load is
        // still released by the destructor.
        m_moduloProprio = true;
        // Model "65" selects NFC-e; "55" or any other text leaves the flag false.
        m.bNFCE = sModelo.trimmed() == QLatin1String("65");
        bool carregado = false;
        // An exception is shown and leaves carregado false, so it ends in the same closing path as
        // a plain refusal.
        try {
            carregado = m.CarregarConfiguracoes();
        } catch (const std::exception& erro) {
            m_p.Mensagens().Erro(QString::fromUtf8(erro.what()));
        }
        if (!carregado) {
            reject();
            return;
        }
    }
    // Handed over only after a successful load. In the mode that records only in the program this
    // may be null, since no module is loaded for it.
    m_inut->pModulo = FrmNovoModuloNFE;
    EdtSerie->setFocus();
}

void TFrmInutiNFE::reject()
{
    if (!m_ocupado)
        QDialog::reject();
}

void TFrmInutiNFE::BtnInutilizarClick()
{
    // The logic exists only after the first show, so a call before that does nothing.
    if (!m_inut || m_ocupado)
        return;
    TFaixaInutilizacaoNFe f{EdtModelo->text(),  EdtSerie->text(),  EdtAno->text(),
                            EdtNumIni->text(), EdtNumFim->text(), MemoJustificativa->toPlainText()};
    // The window's events go on while the authority answers: a second press must not send again.
    m_ocupado = true;
    BtnInutilizar->setEnabled(false);
    const bool gravado = m_inut->Inutiliza(f);
    BtnInutilizar->setEnabled(true);
    m_ocupado = false;
    // The struct is passed to Inutiliza by name and its series is read back, so the field shows
    // the series as the logic left it.
    EdtSerie->setText(f.sSerie);
    // When nothing was recorded the window stays open with the typed values, ready for another
    // try.
    if (gravado)
        accept();
}
