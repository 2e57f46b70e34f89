/*
 * Shows the requests of one document as a form over a single TEventosNFe, which holds the records,
 * the current position and the rules, while the window keeps only widgets and two flags. The first
 * show opens the document's requests. From then on the buttons call the logic and then Atualiza,
 * which rewrites the fields and button states from the current request. Typing in the text box
 * goes the other way, straight into the logic. Closing is first put to the logic, which can refuse
 * it.
 */
#include "fiscal/nfe/emissao/FrmEventoNFe.h"

#include "core/Utf8.h"
#include "context/DMPrincipal.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* somenteLeituraFrmEventoNFe(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QPushButton* botaoFrmEventoNFe(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The logic is built with the same tipo that picks the captions here, so the wording and the kind
// of request agree for the life of the window. No document is read yet, because iCodDanfe is a
// property still to be set after construction.
TFrmEventoNFe::TFrmEventoNFe(TDMPrincipal& principal, QWidget* parent, TTipoEventoNFe tipo)
    : QDialog(parent), m_p(principal), m_eventos(principal, principal.Mensagens(), tipo)
{
    m_p.LigaPrevineFormHide(this);
    const bool bCanc = tipo == TTipoEventoNFe::Cancelamento;
    GrpNFe = new QGroupBox(s("DADOS DA NF-e"), this);
    GrpNFe->setObjectName(QStringLiteral("GrpNFe"));
    // The fields start as children of the dialog; addRow on the group's form layout then moves
    // them into the group box.
    EdtNumNF = somenteLeituraFrmEventoNFe(this, "EdtNumNF");
    EdtChave = somenteLeituraFrmEventoNFe(this, "EdtChave");
    EdtDestinatario = somenteLeituraFrmEventoNFe(this, "EdtDestinatario");
    EdtTotal = somenteLeituraFrmEventoNFe(this, "EdtTotal");
    auto* fNFe = new QFormLayout(GrpNFe);
    fNFe->addRow(s("Nº NF-e"), EdtNumNF);
    fNFe->addRow(s("Chave da NF-e"), EdtChave);
    fNFe->addRow(s("Destinatário"), EdtDestinatario);
    fNFe->addRow(s("Total da NF-e"), EdtTotal);

    GrpDados = new QGroupBox(bCanc ? s("DADOS DO CANCELAMENTO") : s("DADOS DA CARTA DE CORREÇÃO"), this);
    GrpDados->setObjectName(QStringLiteral("GrpDados"));
    EdtNumero = somenteLeituraFrmEventoNFe(this, "EdtNumero");
    EdtSituacao = somenteLeituraFrmEventoNFe(this, "EdtSituacao");
    MemoJustificativa = new QPlainTextEdit(this);
    MemoJustificativa->setObjectName(QStringLiteral("MemoJustificativa"));
    auto* fDados = new QFormLayout(GrpDados);
    fDados->addRow(s("Número"), EdtNumero);
    fDados->addRow(s("Situação"), EdtSituacao);
    fDados->addRow(s("Justificativa"), MemoJustificativa);

    BtnPrimeiro = botaoFrmEventoNFe(this, "BtnPrimeiro", s("Primeiro"));
    BtnUltimo = botaoFrmEventoNFe(this, "BtnUltimo", s("Ultimo"));
    BtnAnterior = botaoFrmEventoNFe(this, "BtnAnterior", s("Anterior"));
    BtnProximo = botaoFrmEventoNFe(this, "BtnProximo", s("Próximo"));
    BtnNovo = botaoFrmEventoNFe(this, "BtnNovo", s("Novo"));
    BtnSalvar = botaoFrmEventoNFe(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = botaoFrmEventoNFe(this, "BtnCancelar", s("Cancelar"));
    BtnEnviar = botaoFrmEventoNFe(this, "BtnEnviar", bCanc ? s("Enviar cancelamento") : s("Enviar Carta de Correção"));
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo, BtnSalvar, BtnCancelar})
        nav->addWidget(b);
    nav->addStretch(1);
    // Kept as a member, like m_layout, so that a derived window can put its own buttons beside the
    // send button. The stretch comes first and pushes them to the right.
    m_botoes = new QHBoxLayout;
    m_botoes->addStretch(1);
    m_botoes->addWidget(BtnEnviar);

    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(GrpNFe);
    m_layout->addWidget(GrpDados);
    m_layout->addLayout(nav);
    m_layout->addLayout(m_botoes);
    resize(640, 520);

    // Turns a parameterless bool method of TEventosNFe into a click handler. The result is dropped
    // on purpose of the refresh: Atualiza reads the state back, so a refused step simply shows the
    // same request again.
    const auto navega = [this](bool (TEventosNFe::*acao)()) {
        return [this, acao] {
            (m_eventos.*acao)();
            Atualiza();
        };
    };
    connect(BtnPrimeiro, &QPushButton::clicked, this, navega(&TEventosNFe::Primeiro));
    connect(BtnUltimo, &QPushButton::clicked, this, navega(&TEventosNFe::Ultimo));
    connect(BtnAnterior, &QPushButton::clicked, this, navega(&TEventosNFe::Anterior));
    connect(BtnProximo, &QPushButton::clicked, this, navega(&TEventosNFe::Proximo));
    connect(BtnNovo, &QPushButton::clicked, this, navega(&TEventosNFe::Novo));
    connect(BtnSalvar, &QPushButton::clicked, this, navega(&TEventosNFe::Salva));
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        m_eventos.Cancela();
        Atualiza();
    });
    connect(BtnEnviar, &QPushButton::clicked, this, &TFrmEventoNFe::BtnEnviarClick);
    // textChanged also fires when the program fills the box. The flag lets only the user's typing
    // reach EditaTexto; without it, moving to another record would count as an edit of that
    // record.
    connect(MemoJustificativa, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_bAtualizando)
            m_eventos.EditaTexto(MemoJustificativa->toPlainText());
    });
}

TFrmEventoNFe::~TFrmEventoNFe() = default;

void TFrmEventoNFe::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog gets a show event each time it is shown again, and reopening the requests then
    // would discard the position and the text being edited.
    if (m_bAberta)
        return;
    m_bAberta = true;
    m_eventos.Abre(iCodDanfe);
    Atualiza();
}

// Single path from the logic to the screen, run after each action. With no current request (p
// null) the number, status and text are emptied, while the document's own fields stay filled.
void TFrmEventoNFe::Atualiza()
{
    m_bAtualizando = true;
    const TCabecalhoEventoNFe& c = m_eventos.Cab;
    EdtNumNF->setText(c.sNumNF);
    EdtChave->setText(c.sChave);
    EdtDestinatario->setText(c.sDestinatario);
    EdtTotal->setText(c.sTotal);
    const TPedidoEventoNFe* p = m_eventos.Atual();
    EdtNumero->setText(p ? QString::number(p->iNumSeq) : QString());
    EdtSituacao->setText(p ? m_eventos.Situacao(p->sStatus) : QString());
    // The text is replaced only when it differs, since setPlainText also resets the cursor and the
    // undo history.
    if (!p || MemoJustificativa->toPlainText() != p->sTexto)
        MemoJustificativa->setPlainText(p ? p->sTexto : QString());
    MemoJustificativa->setReadOnly(!m_eventos.Editavel());
    const int n = int(m_eventos.Pedidos().size());
    const int i = m_eventos.Indice();
    // The index counts from 0. With n = 3 and i = 0 only next and last are enabled; at i = 2,
    // equal to n - 1, only first and previous. With n = 0 all four are disabled.
    BtnPrimeiro->setEnabled(n > 0 && i > 0);
    BtnAnterior->setEnabled(n > 0 && i > 0);
    BtnProximo->setEnabled(n > 0 && i < n - 1);
    BtnUltimo->setEnabled(n > 0 && i < n - 1);
    BtnSalvar->setEnabled(m_eventos.Editavel());
    BtnCancelar->setEnabled(m_eventos.Editavel());
    // Lowered last, after the text box is filled. A return added above this line would leave the
    // flag up, and later typing would no longer reach the logic.
    m_bAtualizando = false;
}

void TFrmEventoNFe::BtnEnviarClick()
{
    m_eventos.Envia();
    Atualiza();
}

// QDialog sends both Esc and the title bar's close button through here. When the logic refuses,
// the fields are refreshed, because the question may have left the current request in another
// state.
void TFrmEventoNFe::reject()
{
    if (!m_eventos.PodeFechar()) {
        Atualiza();
        return;
    }
    QDialog::reject();
}

QString TFrmEventoNFe::PedeArquivo(const QString& sNome, const QString& sTitulo, const QString& sPadrao,
                                   const QString& sExtensao, const QString& sFiltro)
{
    QFileDialog dlg(this, sTitulo);
    dlg.setObjectName(sNome);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilter(sFiltro);
    // Added by the dialog only when the typed name has no suffix of its own.
    dlg.setDefaultSuffix(sExtensao);
    dlg.setOption(QFileDialog::DontConfirmOverwrite); // the question is ours
    dlg.selectFile(sPadrao);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

void TFrmEventoNFe::SalvaXmlComo(const QString& sNomeDialogo, const QString& sPadrao)
{
    // Checked before the dialog opens, so the user is not asked for a path when there is no XML to
    // write.
    if (!m_eventos.TemXML())
        return;
    const QString sCaminho =
        PedeArquivo(sNomeDialogo, s("Selecione o local onde salvar o XML"), sPadrao, s("xml"), s("arquivo XML (*.xml)"));
    if (!sCaminho.isEmpty())
        m_eventos.GravaXML(sCaminho);
}
