/*
 * Shows the stored messages in a grid and lets the user read or delete the selected one.
 * MensagensDoSistema empties the shared buffer, asks for messages through a TFrmConexaoMYSQL link
 * and opens the list while that link is alive. The first showing hands the buffer to
 * MensagensZavor::CriaPaineis, and carrega then fills the grid from what Linhas and Lidas return
 * for DBAUTO. The read and delete handlers find their message by row number in a fresh Linhas list
 * and finish by calling carrega again, so the row order of the grid must stay that of Linhas.
 */
#include "online/FrmMsgZavor.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "online/ConectaMYSQL.h"
#include "online/FrmEnquete.h"
#include "online/MensagensZavor.h"
#include "online/PaginaFabricante.h"
#include "ui/Controles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgZavor);

namespace {

// Values of sMkt that get their own treatment. Any other value is a message shown as text,
// reported as read through the link and open to deletion by the user.
const QString kGeral = QStringLiteral("S");
const QString kEnquete = QStringLiteral("E");

} // namespace

TFrmLerMsg::TFrmLerMsg(TDMPrincipal& principal, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLerMsg"));
    setWindowTitle(QStringLiteral("Mensagem"));
    principal.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    Memo = cria<QPlainTextEdit>(this, "Memo1");
    Memo->setReadOnly(true);
    lay->addWidget(Memo);
    BtnOK = cria<QPushButton>(this, "BtnOK");
    BtnOK->setText(QStringLiteral("OK"));
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(BtnOK, 0, Qt::AlignRight);
    resize(520, 360);
}

TFrmMsgZavor::TFrmMsgZavor(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmMsgZavor"));
    setWindowTitle(QStringLiteral("Mensagens"));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    dbGridMSg = cria<QTableWidget>(this, "dbGridMSg");
    dbGridMSg->setColumnCount(3);
    dbGridMSg->setHorizontalHeaderLabels({QString(), QStringLiteral("Data"), QStringLiteral("Assunto")});
    dbGridMSg->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridMSg->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridMSg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridMSg->setAlternatingRowColors(true);
    dbGridMSg->verticalHeader()->hide();
    // Rows are four times the default height, which has to be read before it is replaced: a
    // default of 30 gives 120.
    dbGridMSg->verticalHeader()->setDefaultSectionSize(dbGridMSg->verticalHeader()->defaultSectionSize() * 4);
    dbGridMSg->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(dbGridMSg);
    auto* botoes = new QHBoxLayout;
    btnLer = cria<QPushButton>(this, "btnLer");
    btnLer->setText(QStringLiteral("Ler"));
    BtnApagar = cria<QPushButton>(this, "BtnApagar");
    BtnApagar->setText(QStringLiteral("Apagar"));
    botoes->addStretch();
    botoes->addWidget(btnLer);
    botoes->addWidget(BtnApagar);
    lay->addLayout(botoes);
    connect(btnLer, &QPushButton::clicked, this, &TFrmMsgZavor::btnLerClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmMsgZavor::BtnApagarClick);
    // The lambda drops the row and column of the signal, because btnLerClick works from the
    // current row.
    connect(dbGridMSg, &QTableWidget::cellDoubleClicked, this, [this] { btnLerClick(); });
    // Both hooks get their defaults here and can be replaced by the caller before the list is
    // used. They capture this, so they must not outlive the dialog.
    RespEnquete = [this](int iCodEqt) { return TFrmEnquete::RespEnquete(m_p, this, iCodEqt); };
    MostraTexto = [this](const QString& sTexto) {
        // The reader lives on the stack and exec blocks, so btnLerClick records the reading only
        // after the text has been closed.
        TFrmLerMsg ler(m_p, this);
        ler.Memo->setPlainText(sTexto);
        ler.exec();
    };
    resize(560, 420);
}

void TFrmMsgZavor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The buffer is consumed by the first showing.
    if (!e->spontaneous() && !m_mostrou) {
        m_mostrou = true;
        CriaPaineis();
    }
}

void TFrmMsgZavor::CriaPaineis()
{
    // A failure while building is logged and goes no further, so carrega still shows what the
    // local base holds.
    try {
        MensagensZavor::CriaPaineis(m_p, MensagensZavor::Buffer());
    } catch (const std::exception& ex) {
        m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(ex.what()));
    }
    carrega();
}

void TFrmMsgZavor::carrega()
{
    const QList<MensagensZavor::TLinha> linhas = MensagensZavor::Linhas(m_p.DBAUTO());
    const QSet<int> lidas = MensagensZavor::Lidas(m_p.DBAUTO());
    // Read before the row count changes, since removing rows can move the current one. With no
    // current row, -1 becomes 0.
    const int atual = qMax(0, dbGridMSg->currentRow());
    dbGridMSg->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const MensagensZavor::TLinha& l = linhas[i];
        auto* icone = new QTableWidgetItem;
        const int tipo = MensagensZavor::Icone(l, lidas.contains(l.iCodigo));
        // The first cell carries the message code and the icon kind as data, beside the picture
        // itself.
        icone->setData(Qt::UserRole, l.iCodigo);
        icone->setData(Qt::UserRole + 1, tipo);
        // Kind 0 leaves the cell without a picture, 1 gets the information icon and other values
        // the apply icon.
        if (tipo != 0)
            icone->setIcon(style()->standardIcon(tipo == 1 ? QStyle::SP_MessageBoxInformation : QStyle::SP_DialogApplyButton));
        dbGridMSg->setItem(i, 0, icone);
        dbGridMSg->setItem(i, 1, new QTableWidgetItem(l.sData));
        dbGridMSg->setItem(i, 2, new QTableWidgetItem(l.sAssunto));
    }
    // Keeps the selection near where it was. With row 2 current and three messages reduced to two,
    // qMin(2, 1) selects row 1, the new last one.
    if (!linhas.isEmpty())
        dbGridMSg->selectRow(qMin(atual, int(linhas.size()) - 1));
}

void TFrmMsgZavor::btnLerClick()
{
    const int linha = dbGridMSg->currentRow();
    const QList<MensagensZavor::TLinha> linhas = MensagensZavor::Linhas(m_p.DBAUTO());
    // Covers both an empty selection (-1) and a row beyond the end of the list just read.
    if (linha < 0 || linha >= linhas.size()) {
        m_p.Mensagens().Informacao(QStringLiteral("Nenhuma mensagem selecionada para ser lida."), kAviso);
        return;
    }
    const MensagensZavor::TLinha& l = linhas[linha];
    // A general message with a blank address does not enter here; it falls through to the last
    // branch and is shown as text.
    if (l.sMkt == kGeral && !l.sUrl.trimmed().isEmpty()) {
        if (!PaginaFabricante::Abre(l.sUrl)) {
            m_p.RegistraLOG(QStringLiteral("MENSAGEM"), QStringLiteral("Endereço recusado: ") + l.sUrl);
            m_p.Mensagens().Informacao(QStringLiteral("Não foi possível abrir a página da mensagem."), kAviso);
            // Leaving here keeps the message unread, because the reading is recorded further down.
            return;
        }
    } else if (l.sMkt == kEnquete) {
        bool ok = false;
        const int cod = l.sUrl.trimmed().toInt(&ok);
        // The address of a survey message holds its number: "12" gives 12, while an empty or
        // non-numeric text clears ok. A bad number, an unset hook or a survey that returns false
        // leaves the message unread.
        if (!ok || !RespEnquete || !RespEnquete(cod))
            return;
    } else {
        MostraTexto(l.sTexto);
    }
    // General and survey messages are recorded as read only through RegistraLeitura below. The
    // others are also marked through the link, and that step is skipped when no link is current.
    if (l.sMkt != kGeral && l.sMkt != kEnquete)
        if (TFrmConexaoMYSQL* link = TFrmConexaoMYSQL::Atual())
            link->MarcaComoLida(l.iCodigo);
    try {
        MensagensZavor::RegistraLeitura(m_p, l.iCodigo);
    } catch (const std::exception& ex) {
        m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(ex.what()));
    }
    carrega();
}

void TFrmMsgZavor::BtnApagarClick()
{
    const int linha = dbGridMSg->currentRow();
    const QList<MensagensZavor::TLinha> linhas = MensagensZavor::Linhas(m_p.DBAUTO());
    if (linha < 0 || linha >= linhas.size()) {
        m_p.Mensagens().Informacao(QStringLiteral("Nenhuma mensagem selecionada para ser apagada."), kAviso);
        return;
    }
    const MensagensZavor::TLinha& l = linhas[linha];
    // Both refusals come before the link is touched, so general and survey messages are never
    // deleted from this button.
    if (l.sMkt == kGeral) {
        m_p.Mensagens().Informacao(QStringLiteral("Essa é uma mensagem geral que é apagada automaticamente."), kAviso);
        return;
    }
    if (l.sMkt == kEnquete) {
        m_p.Mensagens().Informacao(QStringLiteral("Essa é uma mensagem geral que é apagada automaticamente ou para de "
                                                  "ser exibida quando é respondida."),
                                   kAviso);
        return;
    }
    TFrmConexaoMYSQL* link = TFrmConexaoMYSQL::Atual();
    if (link && link->ApagaMSG(l.iCodigo))
        m_p.Mensagens().Informacao(QStringLiteral("Mensagem apagada com sucesso."), kAviso);
    else
        m_p.Mensagens().Informacao(QStringLiteral("Não foi possível apagar a mensagem."), kAviso);
    try {
        MensagensZavor::RemoveDaLista(m_p.DBAUTO(), l.iCodigo);
    } catch (const std::exception& ex) {
        m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(ex.what()));
    }
    carrega();
}

void TFrmMsgZavor::MensagensDoSistema(TDMPrincipal& principal, QWidget* pai, const std::function<void(TFrmMsgZavor&)>& Mostra)
{
    // Emptied first, so that any text found in the buffer after TemMsg was put there by this
    // request.
    MensagensZavor::Buffer().clear();
    // Declared before the list so that it is destroyed after it; the handlers reach a link through
    // TFrmConexaoMYSQL::Atual while the list is open.
    TFrmConexaoMYSQL link(principal);
    const bool novas = link.TemMsg(link.sLogin);
    // Either sign is enough to open the list: a true answer from TemMsg, or text left in the
    // buffer.
    if (!novas && MensagensZavor::Buffer().trimmed().isEmpty()) {
        principal.Mensagens().Informacao(QStringLiteral("Nenhuma mensagem"), kAviso);
        return;
    }
    TFrmMsgZavor lista(principal, pai);
    if (Mostra)
        Mostra(lista);
    else
        lista.exec();
}
