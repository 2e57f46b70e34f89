/*
 * Lets a user edit their list of favourite launcher buttons, stored as rows of TAB_HOT_BAR. The
 * dialog shows two grids, the favourites and the remaining catalogue buttons, and each row carries
 * its database key as item data on column 0, so a click can be traced back to a row without
 * another query. Clicks and position edits go to THotBar, which applies the rules, writes inside a
 * unit of work and answers with a notice text, empty on success. After each of these actions
 * carrega reads both lists again, so the grids show what the database holds and not what was
 * typed. iCodUsr has to be set before the dialog is shown, since the show event does the first
 * load.
 */
#include "principal/FrmHotBar.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/Controles.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmHotBar);

namespace {

// Prepares, binds and runs one statement. The values are bound by position, so their order must
// match the question marks. A failed statement throws TErroBanco, so callers need no result check;
// a returned query stands before its first row and needs next() before value().
QSqlQuery executa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw TErroBanco(q.lastError());
    return q;
}

} // namespace

// Turns a stored tab code into a display name. Blanks around the code are ignored, and "CAX" is
// looked up as "CXA", so both codes give the same name. The list is tested before the lookup so
// that an unlisted code gives an empty name.
QString THotBar::NomeAba(const QString& sCodigo)
{
    // The launcher's tabs, named as the rights' areas ("CAX" the older code of the cash tab).
    static const QStringList abas = {QStringLiteral("CLI"), QStringLiteral("VND"), QStringLiteral("OFC"),
                                     QStringLiteral("PRO"), QStringLiteral("FUN"), QStringLiteral("FOR"),
                                     QStringLiteral("CXA"), QStringLiteral("FIN"), QStringLiteral("ADM"),
                                     QStringLiteral("ECF")};
    const QString codigo = sCodigo.trimmed() == QLatin1String("CAX") ? QStringLiteral("CXA") : sCodigo.trimmed();
    return abas.contains(codigo) ? Texto::DevolveNomeAreaSistema(codigo) : QString();
}

// The join drops a favourite whose button is no longer in the catalogue. Two favourites may share
// a position, so CM_COD_HOT breaks the tie and keeps their order the same from one load to the
// next.
QList<THotBar::TFavorito> THotBar::Favoritos(int iCodUsr)
{
    QSqlQuery q = executa(m_p.DBAUTO(),
                          QStringLiteral("SELECT H.CM_COD_HOT, H.CM_COD_BTN, H.CM_ORD_EM, B.CM_TXT_BTN, B.CM_ABA_BTN FROM"
                                         " TAB_HOT_BAR H JOIN TAB_CAD_BTN B ON B.CM_COD_BTN = H.CM_COD_BTN WHERE"
                                         " H.CM_COD_USR = ? ORDER BY H.CM_ORD_EM, H.CM_COD_HOT"),
                          {iCodUsr});
    QList<TFavorito> r;
    while (q.next())
        r << TFavorito{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                       NomeAba(q.value(4).toString())};
    return r;
}

// Sorted by the stored tab code, not by the name shown, so the Aba column need not look
// alphabetical.
QList<THotBar::TBotao> THotBar::Disponiveis(int iCodUsr)
{
    QSqlQuery q = executa(m_p.DBAUTO(),
                          QStringLiteral("SELECT B.CM_COD_BTN, B.CM_TXT_BTN, B.CM_ABA_BTN FROM TAB_CAD_BTN B WHERE NOT EXISTS"
                                         " (SELECT 1 FROM TAB_HOT_BAR H WHERE H.CM_COD_BTN = B.CM_COD_BTN AND H.CM_COD_USR = ?)"
                                         " ORDER BY B.CM_ABA_BTN, B.CM_TXT_BTN"),
                          {iCodUsr});
    QList<TBotao> r;
    while (q.next())
        r << TBotao{q.value(0).toInt(), q.value(1).toString(), NomeAba(q.value(2).toString())};
    return r;
}

// The count and the last position are read in one query inside the unit of work that inserts.
// There is no test here for a button already in the list; the dialog offers only what Disponiveis
// returned, which leaves those out.
QString THotBar::Inclui(int iCodUsr, int iCodBtn)
{
    const QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork uow(db);
    // COALESCE turns the null maximum of an empty list into 0, so the first favourite gets
    // position 1.
    QSqlQuery conta = executa(db, QStringLiteral("SELECT COUNT(*), COALESCE(MAX(CM_ORD_EM), 0) FROM TAB_HOT_BAR WHERE CM_COD_USR = ?"),
                              {iCodUsr});
    conta.next();
    // With ten rows the eleventh is refused, and the method leaves before anything is written or
    // confirmed.
    if (conta.value(0).toInt() >= kMaximo)
        return QStringLiteral("Você só pode incluir 10 botões na Aba Favoritos.");
    // The new position follows the highest one, not the count: with positions 1, 2 and 5 the count
    // is 3 but the new button gets 6. Using the count would place it at 4, ahead of the last.
    executa(db, QStringLiteral("INSERT INTO TAB_HOT_BAR (CM_COD_HOT, CM_COD_BTN, CM_COD_USR, CM_ORD_EM) VALUES (?, ?, ?, ?)"),
            {m_p.Incrementa(QStringLiteral("TAB_HOT_BAR"), QStringLiteral("CM_COD_HOT")), iCodBtn, iCodUsr,
             conta.value(1).toInt() + 1});
    uow.Confirma();
    return {};
}

// The other positions keep their values: removing 2 from 1, 2, 3 leaves 1 and 3, and the next
// inclusion gets 4.
void THotBar::Remove(int iCodHot)
{
    TUnitOfWork uow(m_p.DBAUTO());
    executa(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_HOT_BAR WHERE CM_COD_HOT = ?"), {iCodHot});
    uow.Confirma();
}

// Zero and negative positions are refused before a transaction is opened. No other favourite is
// shifted to make room for the new value.
QString THotBar::MudaOrdem(int iCodHot, int iOrdem)
{
    if (iOrdem <= 0)
        return QStringLiteral("Ordem deve ser maior que zero.");
    TUnitOfWork uow(m_p.DBAUTO());
    executa(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_HOT_BAR SET CM_ORD_EM = ? WHERE CM_COD_HOT = ?"), {iOrdem, iCodHot});
    uow.Confirma();
    return {};
}

TFrmHotBar::TFrmHotBar(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_barra(principal)
{
    setObjectName(QStringLiteral("FrmHotBar"));
    setWindowTitle(QStringLiteral("PERSONALIZAR ABA FAVORITOS "));
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    auto* listas = new QHBoxLayout;
    auto* esquerda = new QGroupBox(QStringLiteral("SUA ABA FAVORITOS"), this);
    auto* layEsq = new QVBoxLayout(esquerda);
    GridFavoritos = cria<QTableWidget>(esquerda, "GridFavoritos");
    GridFavoritos->setColumnCount(3);
    GridFavoritos->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Botão"), QStringLiteral("Da Aba")});
    layEsq->addWidget(GridFavoritos);
    BtnRemover = cria<QPushButton>(esquerda, "BtnRemover");
    BtnRemover->setText(QStringLiteral("Remover"));
    layEsq->addWidget(BtnRemover);
    auto* direita = new QGroupBox(QStringLiteral("BOTÕES DISPONÍVEIS"), this);
    auto* layDir = new QVBoxLayout(direita);
    GridDisponiveis = cria<QTableWidget>(direita, "GridDisponiveis");
    GridDisponiveis->setColumnCount(2);
    GridDisponiveis->setHorizontalHeaderLabels({QStringLiteral("Aba"), QStringLiteral("Botão")});
    // Only this grid is closed to editing as a whole; the favourites grid stays editable for its
    // Ordem column, and carrega locks its other cells one by one.
    GridDisponiveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layDir->addWidget(GridDisponiveis);
    BtnIncluir = cria<QPushButton>(direita, "BtnIncluir");
    BtnIncluir->setText(QStringLiteral("Incluir"));
    layDir->addWidget(BtnIncluir);
    for (QTableWidget* g : {GridFavoritos, GridDisponiveis}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setStretchLastSection(true);
    }
    listas->addWidget(esquerda);
    listas->addWidget(direita);
    lay->addLayout(listas, 1);
    lay->addWidget(new QLabel(QStringLiteral("Cada usuário cadastrado no sistema pode ter sua barra de favoritos.\n"
                                             "Caso não existam usuários cadastros você pode criar uma barra favoritos padrão."),
                              this));
    BtnInstrucoes = cria<QPushButton>(this, "BtnInstrucoes");
    BtnInstrucoes->setText(QStringLiteral("Instruções"));
    lay->addWidget(BtnInstrucoes, 0, Qt::AlignRight);
    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmHotBar::BtnIncluirClick);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmHotBar::BtnRemoverClick);
    connect(BtnInstrucoes, &QPushButton::clicked, this, [this] {
        const QUrl url = Instalacao::PaginaDoSite(QStringLiteral("/video-aula/favoritos/fav-personalizar.asp"));
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Informacao(QStringLiteral("Não foi possível abrir o browser(navegador) para assistir a videoaula."),
                                       kAviso);
    });
    // Fires for changes made by code as well as by the user, so m_carregando keeps the fills done
    // by carrega from being written back as edits.
    connect(GridFavoritos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_carregando || item->column() != 0)
            return;
        // Text that is not a whole number is passed on as 0, which MudaOrdem refuses: "abc" gives
        // the same notice as "0", and the reload puts the stored position back in the cell.
        bool ok = false;
        const int ordem = item->text().trimmed().toInt(&ok);
        const QString aviso = m_barra.MudaOrdem(item->data(Qt::UserRole).toInt(), ok ? ordem : 0);
        if (!aviso.isEmpty())
            m_p.Mensagens().Informacao(aviso, kAviso);
        carrega();
    });
    resize(720, 460);
}

void TFrmHotBar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. Skipping them avoids needless queries and keeps the user's selection.
    if (!e->spontaneous())
        carrega();
}

void TFrmHotBar::carrega()
{
    m_carregando = true;
    const QList<THotBar::TFavorito> favoritos = m_barra.Favoritos(iCodUsr);
    GridFavoritos->setRowCount(int(favoritos.size()));
    for (int i = 0; i < favoritos.size(); ++i) {
        auto* ordem = new QTableWidgetItem(QString::number(favoritos[i].iOrdem));
        // The favourite's key travels with the Ordem cell; both the position edit and
        // BtnRemoverClick read it from there.
        ordem->setData(Qt::UserRole, favoritos[i].iCodHot);
        GridFavoritos->setItem(i, 0, ordem);
        for (int c = 1; c <= 2; ++c) {
            auto* item = new QTableWidgetItem(c == 1 ? favoritos[i].sBotao : favoritos[i].sAba);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            GridFavoritos->setItem(i, c, item);
        }
    }
    const QList<THotBar::TBotao> botoes = m_barra.Disponiveis(iCodUsr);
    GridDisponiveis->setRowCount(int(botoes.size()));
    for (int i = 0; i < botoes.size(); ++i) {
        auto* aba = new QTableWidgetItem(botoes[i].sAba);
        aba->setData(Qt::UserRole, botoes[i].iCodBtn);
        GridDisponiveis->setItem(i, 0, aba);
        GridDisponiveis->setItem(i, 1, new QTableWidgetItem(botoes[i].sBotao));
    }
    // The tab names whole; the buttons take the rest.
    GridDisponiveis->resizeColumnToContents(0);
    // Cleared only after both grids are filled; from here on a change in the Ordem column counts
    // as a user's edit.
    m_carregando = false;
}

void TFrmHotBar::BtnIncluirClick()
{
    // currentRow is -1 when nothing is selected or the grid is empty, and item() would then return
    // null.
    const int linha = GridDisponiveis->currentRow();
    if (linha < 0)
        return;
    const QString aviso = m_barra.Inclui(iCodUsr, GridDisponiveis->item(linha, 0)->data(Qt::UserRole).toInt());
    if (!aviso.isEmpty())
        m_p.Mensagens().Informacao(aviso, kAviso);
    carrega();
}

void TFrmHotBar::BtnRemoverClick()
{
    const int linha = GridFavoritos->currentRow();
    if (linha < 0)
        return;
    m_barra.Remove(GridFavoritos->item(linha, 0)->data(Qt::UserRole).toInt());
    carrega();
}
