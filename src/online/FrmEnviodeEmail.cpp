/*
 * Builds the mail window and moves text between its boxes and m_logica, which keeps the kind, the
 * client and the account. The caller sets the properties and the attachments before showing the
 * window; the first showEvent passes the boxes to Abre and writes the result back. Attachments are
 * kept as lines of ListAnexos, and BtnEnviarClick collects their paths from there together with
 * the text as edited. Sending accepts the window only when Envia returns true; otherwise it stays
 * open with everything the user typed.
 */
#include "online/FrmEnviodeEmail.h"

#include "online/CadEnvioEmail.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QAction>
#include <QCheckBox>
#include <QCompleter>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEnviodeEmail);

namespace {

// A line of the attachment list owns its attachment and frees it with itself.
class TItemAnexo : public QListWidgetItem {
public:
    // The base class gets only the name, so the row shows the file name and the full path goes to
    // the tooltip. The item keeps its own copy of the TAnexo, which lets AddAnexo pass a
    // temporary.
    explicit TItemAnexo(const TAnexo& a) : QListWidgetItem(a.nome), anexo(a) { setToolTip(a.caminho); }
    TAnexo anexo;
};

QToolButton* figuraEnviodeEmail(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = cria<QToolButton>(pai, nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TFrmEnviodeEmail::TFrmEnviodeEmail(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmEnviodeEmail"));
    setWindowTitle(s("ENVIO DE E-MAIL"));
    m_p.LigaPrevineFormHide(this);

    EdtPara = cria<QLineEdit>(this, "EdtPara");
    DbLookCC = cria<QLineEdit>(this, "DbLookCC");
    DbLookCCo = cria<QLineEdit>(this, "DbLookCCo");
    EdtAssunto = cria<QLineEdit>(this, "EdtAssunto");
    // The limit also cuts text set by code: a subject of 160 characters written by mostra keeps
    // its first 150, and campos then reads the shortened one.
    EdtAssunto->setMaxLength(150);
    MemoMsg = cria<QPlainTextEdit>(this, "MemoMsg");
    MemoMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListAnexos = cria<QListWidget>(this, "ListAnexos");
    ListAnexos->setToolTip(s("<direito do mouse para remover>"));
    // Without this policy the list does not emit customContextMenuRequested, and the handler
    // connected below would not run.
    ListAnexos->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Removeranexo1 = PopupMenu1->addAction(s("Remover anexo"));
    Removeranexo1->setObjectName(QStringLiteral("Removeranexo1"));
    ChkNotif = cria<QCheckBox>(this, "ChkNotif");
    ChkNotif->setText(s("Notificação de recebimento"));
    BitBtn1 = CriaBotao(this, "BitBtn1", s("Padrões de e-mail"));
    BtnEnviar = CriaBotao(this, "BtnEnviar", s("Enviar"));
    ImgSelEmail = figuraEnviodeEmail(this, "ImgSelEmail", s("…"), s("Selecionar e-mail do cliente"));
    Image2 = figuraEnviodeEmail(this, "Image2", s("…"), s("Selecionar e-mail do cliente"));
    Image4 = figuraEnviodeEmail(this, "Image4", s("…"), s("Selecionar e-mail do cliente"));
    ImgAddAnexo = figuraEnviodeEmail(this, "ImgAddAnexo", s("+"), s("Adicionar anexo"));

    // The copy boxes complete from every address the system knows.
    auto* completa = new QCompleter(TCadEnvioEmail(m_p).EmailsConhecidos(), this);
    // Both copy boxes share this one completer, which the window owns. EmailsConhecidos is called
    // once per window, here.
    completa->setCaseSensitivity(Qt::CaseInsensitive);
    DbLookCC->setCompleter(completa);
    DbLookCCo->setCompleter(completa);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(s("Para:"), this), 0, 0);
    g->addWidget(EdtPara, 0, 1);
    g->addWidget(ImgSelEmail, 0, 2);
    g->addWidget(new QLabel(s("Cópia para:"), this), 1, 0);
    g->addWidget(DbLookCC, 1, 1);
    g->addWidget(Image2, 1, 2);
    g->addWidget(new QLabel(s("CC Oculta:"), this), 2, 0);
    g->addWidget(DbLookCCo, 2, 1);
    g->addWidget(Image4, 2, 2);
    g->addWidget(new QLabel(s("Assunto:"), this), 3, 0);
    g->addWidget(EdtAssunto, 3, 1, 1, 2);
    auto* anexos = new QHBoxLayout;
    anexos->addWidget(new QLabel(s("Anexo(s):"), this));
    anexos->addStretch();
    anexos->addWidget(new QLabel(s("<direito do mouse para remover>"), this));
    anexos->addWidget(ImgAddAnexo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(ChkNotif);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BtnEnviar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(new QLabel(s("Mensagem"), this));
    v->addWidget(MemoMsg, 3);
    v->addLayout(anexos);
    v->addWidget(ListAnexos, 1);
    v->addLayout(botoes);
    resize(640, 560);

    connect(BtnEnviar, &QPushButton::clicked, this, &TFrmEnviodeEmail::BtnEnviarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmEnviodeEmail::BitBtn1Click);
    connect(ImgSelEmail, &QToolButton::clicked, this, &TFrmEnviodeEmail::ImgSelEmailClick);
    connect(Image2, &QToolButton::clicked, this, &TFrmEnviodeEmail::Image2Click);
    connect(Image4, &QToolButton::clicked, this, &TFrmEnviodeEmail::Image4Click);
    connect(ImgAddAnexo, &QToolButton::clicked, this, &TFrmEnviodeEmail::ImgAddAnexoClick);
    connect(Removeranexo1, &QAction::triggered, this, &TFrmEnviodeEmail::Removeranexo1Click);
    // A right click first selects the line under the mouse; with no line selected no menu opens.
    connect(ListAnexos, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QListWidgetItem* item = ListAnexos->itemAt(p))
            ListAnexos->setCurrentItem(item);
        // A click on blank space leaves the current line as it was, so the menu then acts on that
        // line. The point arrives in viewport coordinates while popup wants screen ones, hence the
        // mapping through the viewport.
        if (ListAnexos->currentItem())
            PopupMenu1->popup(ListAnexos->viewport()->mapToGlobal(p));
    });
}

TFrmEnviodeEmail::~TFrmEnviodeEmail() = default;

QString TFrmEnviodeEmail::Para() const
{
    return EdtPara->text();
}

void TFrmEnviodeEmail::DefinePara(const QString& t)
{
    EdtPara->setText(t);
}

QString TFrmEnviodeEmail::TipoEmail() const
{
    return EmailTipos::TipoEmailToString(m_logica.tipoEmail);
}

// When the conversion does not report ok, the kind already set stays and no message is shown.
void TFrmEnviodeEmail::DefineTipoEmail(const QString& sTipo)
{
    bool ok = false;
    const TtipoEmails tipo = EmailTipos::StringToTipoEmail(sTipo, &ok);
    if (ok)
        m_logica.tipoEmail = tipo;
}

// A folder is refused like a missing file, because isFile is false for it. Only the path is kept
// and the file is not opened here. Repeats are not filtered: the same path added twice makes two
// lines, and Envia receives it twice.
void TFrmEnviodeEmail::AddAnexo(const QString& sCaminhoArq, bool bFixo)
{
    const QFileInfo fi(sCaminhoArq);
    if (sCaminhoArq.isEmpty() || !fi.isFile()) {
        m_p.Mensagens().Informacao(s("Não foi possivel encontrar o arquivo:") + sCaminhoArq
                                       + s(" . O anexo não foi incluido na mensagem."),
                                   kAviso);
        return;
    }
    ListAnexos->addItem(new TItemAnexo(TAnexo(fi.fileName(), sCaminhoArq, bFixo)));
}

// The pointers lead into the list's own items, so they hold only until a line is removed or the
// window is destroyed. The cast requires each line to be a TItemAnexo, which is what AddAnexo
// inserts.
QList<const TAnexo*> TFrmEnviodeEmail::Anexos() const
{
    QList<const TAnexo*> lista;
    for (int i = 0; i < ListAnexos->count(); ++i)
        lista << &static_cast<const TItemAnexo*>(ListAnexos->item(i))->anexo;
    return lista;
}

// The values are matched to TCampos by position, and all are strings, so a swapped pair would
// still compile and send text in the wrong field.
TEnviodeEmail::TCampos TFrmEnviodeEmail::campos() const
{
    return {EdtPara->text(), DbLookCC->text(), DbLookCCo->text(), EdtAssunto->text(), MemoMsg->toPlainText()};
}

void TFrmEnviodeEmail::mostra(const TEnviodeEmail::TCampos& c)
{
    EdtPara->setText(c.sPara);
    DbLookCC->setText(c.sCc);
    DbLookCCo->setText(c.sCco);
    EdtAssunto->setText(c.sAssunto);
    MemoMsg->setPlainText(c.sMsg);
}

void TFrmEnviodeEmail::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing prepares the message. If the window is hidden and shown again, the
    // user's edits stay instead of being replaced.
    if (m_bMostrada)
        return;
    m_bMostrada = true;
    ChkNotif->setChecked(false);
    TEnviodeEmail::TCampos c = campos();
    // Abre starts from what the caller already put in the boxes, such as a recipient set through
    // sPara. Its return value decides whether the three address pickers are visible.
    const bool bPicks = m_logica.Abre(c);
    mostra(c);
    for (QToolButton* b : {ImgSelEmail, Image2, Image4})
        b->setVisible(bPicks);
}

void TFrmEnviodeEmail::ImgSelEmailClick()
{
    // The present text and the picked address both go to JuntaDestinatario, which makes the new
    // recipient text. The two copy boxes below are overwritten instead.
    EdtPara->setText(TEnviodeEmail::JuntaDestinatario(EdtPara->text(), TEmail::De(m_p).SelecionaEmailCliente(m_logica.iCodCli)));
}

// A picked address replaces the whole box, including addresses typed by hand; an empty pick leaves
// it untouched.
void TFrmEnviodeEmail::Image2Click()
{
    const QString sMail = TEmail::De(m_p).SelecionaEmailCliente(m_logica.iCodCli);
    if (!sMail.isEmpty())
        DbLookCC->setText(sMail);
}

void TFrmEnviodeEmail::Image4Click()
{
    const QString sMail = TEmail::De(m_p).SelecionaEmailCliente(m_logica.iCodCli);
    if (!sMail.isEmpty())
        DbLookCCo->setText(sMail);
}

void TFrmEnviodeEmail::ImgAddAnexoClick()
{
    const QString sCaminho = Texto::SelecionaArquivo({TtipoArquivos::tpAll}, this);
    if (!sCaminho.isEmpty())
        AddAnexo(sCaminho, false);
}

void TFrmEnviodeEmail::Removeranexo1Click()
{
    auto* item = static_cast<TItemAnexo*>(ListAnexos->currentItem());
    if (!item)
        return;
    if (item->anexo.bNaoRemover) {
        m_p.Mensagens().Aviso(s("Esse anexo não pode ser removido."), kAviso);
        return;
    }
    // Deleting the item also takes it out of the list, so no takeItem is needed. Pointers obtained
    // earlier from Anexos to this attachment end here.
    delete item;
    m_p.Mensagens().Aviso(s("Anexo foi removido."), kAviso);
}

// The account is reloaded however the dialog was closed, because its result is not looked at. The
// boxes are not filled again, so a message already being written is kept.
void TFrmEnviodeEmail::BitBtn1Click()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadEnvioEmail"), m_p, this, {{"tipoEmail", TipoEmail()}});
    m_logica.RecarregaConta();
}

// On failure, campo names the box to correct and the focus goes there; with any value other than
// Assunto or Para the focus stays where it is. Attachments remain in the list for another try.
void TFrmEnviodeEmail::BtnEnviarClick()
{
    QStringList caminhos;
    for (const TAnexo* a : Anexos())
        caminhos << a->caminho;
    TEnviodeEmail::TCampo campo = TEnviodeEmail::TCampo::Nenhum;
    if (m_logica.Envia(campos(), caminhos, ChkNotif->isChecked(), &campo)) {
        accept();
        return;
    }
    if (campo == TEnviodeEmail::TCampo::Assunto)
        EdtAssunto->setFocus();
    else if (campo == TEnviodeEmail::TCampo::Para)
        EdtPara->setFocus();
}
