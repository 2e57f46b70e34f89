/*
 * Lists the expense categories with their descriptions and moves them to another expense kind
 * through a context menu. Showing the window runs AbreHierarquia, which fills QryHierarquia. The
 * menu calls CategoriaPara or DescricaoPara, which take the codes from the current row, write
 * inside one unit of work and run AbreHierarquia again, so the grid shows the stored state. Escape
 * and closing are refused until cxButton1Click has finished and set m_concluido.
 */
#include "maintenance/FrmAjusteTipos.h"

#include "context/Janelas.h"

#include "context/DMPrincipal.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "maintenance/MigraFinanc.h"
#include "money/LancamentosFinanceiros.h"
#include "posting/Querys1.h"
#include "ui/Mensagens.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmAjusteTipos);

namespace {
// The kinds the menu offers, as code and label. The code is written to CM_COD_TIP_CTA as it
// stands, so it must agree with TAB_TIP_CTA. Kind 1 is not offered, and AbreHierarquia does not
// list its categories either.
const QList<std::pair<int, QString>>& tiposAjuste()
{
    static const QList<std::pair<int, QString>> t{{2, QStringLiteral("Despesa Fixa")},
                                                  {3, QStringLiteral("Despesa Variavel")},
                                                  {4, QStringLiteral("Pessoas")},
                                                  {5, QStringLiteral("Tributos")}};
    return t;
}

QPlainTextEdit* memo(QWidget* pai, const QStringList& linhas)
{
    auto* m = new QPlainTextEdit(linhas.join(QLatin1Char('\n')), pai);
    m->setReadOnly(true);
    return m;
}
} // namespace

TFrmAjusteTipos::TFrmAjusteTipos(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setWindowTitle(QStringLiteral("AJUSTE DOS TIPOS DE DESPESA"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(memo(this, {QStringLiteral("No novo FINANCEIRO as suas despesas são agrupadas em TIPOS."),
                                QStringLiteral("Os tipos são:"),
                                QStringLiteral("DESPESAS FIXAS ( Que sempre ocorrem - Exemplo: Aluguel, Luz, Água)"),
                                QStringLiteral("DESPESAS VARIÁVEIS ( Que podem não ocorrer - Exemplo: Compras de: produtos,insumos)"),
                                QStringLiteral("PESSOAS (Todo gasto com pessoal - Exemplo: Vales, Reembolsos, Cursos)"),
                                QStringLiteral("TRIBUTOS (Gastos com tributos - Exemplo: IPTU, IPVA)"), QString(),
                                QStringLiteral("No antigo financeiro suas Contas continham:"),
                                QStringLiteral("Descrição   - que será migrada como uma CATEGORIA."),
                                QStringLiteral("Referência - que será migrada como uma DESCRIÇÃO.")}));
    topo->addWidget(memo(this, {QStringLiteral("O novo financeiro possui a seguinte hierarquia:"), QString(),
                                QStringLiteral("-TIPO DE CONTA "), QStringLiteral("     - CATEGORIA"),
                                QStringLiteral("          - DESCRIÇÃO"), QString(), QString(),
                                QStringLiteral("Por padrão, na migração, todas as suas despesas foram agrupadas como: VARIÁVEIS."),
                                QString(),
                                QStringLiteral("Na grade abaixo é possível alterar o TIPO DE DESPESA, da hierarquia que será criada."),
                                QStringLiteral("Após efetuar as alterações que julgar necessária clique em: CONCLUIR.")}));
    lay->addLayout(topo);
    auto* dica = new QLabel(QStringLiteral("Botão direito do mouse sobre uma linha para alterar o TIPO DE DESPESA"), this);
    dica->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    lay->addWidget(dica);

    QryHierarquia = new QSqlQueryModel(this);
    DbGridFluxo = new QTableView(this);
    DbGridFluxo->setObjectName(QStringLiteral("DbGridFluxo"));
    DbGridFluxo->setModel(QryHierarquia);
    DbGridFluxo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGridFluxo->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGridFluxo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbGridFluxo->setContextMenuPolicy(Qt::CustomContextMenu);
    // pos comes in the viewport's coordinates, as for any scroll area, so the viewport maps it to
    // the screen. exec waits for the choice, and the chosen action runs before the local menu is
    // destroyed.
    connect(DbGridFluxo, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        QMenu* cat = menu.addMenu(QStringLiteral("Definir todas dessa categoria como"));
        QMenu* par = menu.addMenu(QStringLiteral("Definir essa Categoria + Descrição como"));
        for (const auto& [tipo, nome] : tiposAjuste()) {
            // tipo is a structured binding, which a lambda could not capture before C++20; the
            // plain copy also gives each action its own kind.
            const int t = tipo;
            cat->addAction(nome, this, [this, t] { CategoriaPara(t); });
            par->addAction(nome, this, [this, t] { DescricaoPara(t); });
        }
        menu.exec(DbGridFluxo->viewport()->mapToGlobal(pos));
    });
    lay->addWidget(DbGridFluxo, 1);
    btnConcluir = new QPushButton(QStringLiteral("Concluir"), this);
    connect(btnConcluir, &QPushButton::clicked, this, &TFrmAjusteTipos::cxButton1Click);
    lay->addWidget(btnConcluir, 0, Qt::AlignRight);
    resize(900, 600);
}

void TFrmAjusteTipos::AbreHierarquia()
{
    QSqlQuery q(m_p.DBAUTO());
    // The columns must keep the order of the enum Coluna, by which the rows are read:
    // CM_COD_TIP_CTA is ColTipo (0), CM_TIP_CTA is ColNomeTipo (5). A null CM_FIXA counts as 'N';
    // without COALESCE the comparison would be null and the row would drop out. The LEFT JOIN
    // keeps a category whose kind has no row in TAB_TIP_CTA. A category without descriptions is
    // not listed.
    q.prepare(QStringLiteral(
        "SELECT C.CM_COD_TIP_CTA, C.CM_CATEG_CTA, C.CM_COD_CATEG_CTA, D.CM_COD_DESCR_CTA, D.CM_DESCR, T.CM_TIP_CTA "
        "FROM TAB_CAD_DESCR_CTA D JOIN TAB_CATEG_CTA C ON C.CM_COD_CATEG_CTA = D.CM_COD_CATEG_CTA "
        "LEFT JOIN TAB_TIP_CTA T ON T.CM_COD_TIP_CTA = C.CM_COD_TIP_CTA "
        "WHERE C.CM_COD_TIP_CTA > 1 AND COALESCE(C.CM_FIXA, 'N') <> 'S' AND COALESCE(D.CM_FIXA, 'N') <> 'S' "
        "ORDER BY C.CM_CATEG_CTA, D.CM_DESCR, T.CM_TIP_CTA"));
    q.exec();
    QryHierarquia->setQuery(std::move(q));
    // The titles follow setQuery because setHeaderData refuses a column the model does not have
    // yet.
    QryHierarquia->setHeaderData(ColCategoria, Qt::Horizontal, QStringLiteral("Categoria"));
    QryHierarquia->setHeaderData(ColDescricao, Qt::Horizontal, QStringLiteral("Descrição"));
    QryHierarquia->setHeaderData(ColNomeTipo, Qt::Horizontal, QStringLiteral("Tipo de Despesa"));
    for (int c : {ColTipo, ColCodCateg, ColCodDescr})
        DbGridFluxo->setColumnHidden(c, true);
    // The new query resets the model and leaves no current row, so after a change the first row is
    // selected, not the one just changed. With no rows nothing is selected, and linhaAtual gives
    // -1.
    if (QryHierarquia->rowCount() > 0 && !DbGridFluxo->currentIndex().isValid())
        DbGridFluxo->selectRow(0);
}

int TFrmAjusteTipos::linhaAtual() const
{
    const QModelIndex i = DbGridFluxo->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Changes the kind on the category itself: its code stays, so its descriptions follow without
// being touched. The ledger rows hold their own copy of the kind and are updated by the category's
// code.
void TFrmAjusteTipos::CategoriaPara(int iTipo)
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    const int iAtual = QryHierarquia->index(r, ColTipo).data().toInt();
    const int iCateg = QryHierarquia->index(r, ColCodCateg).data().toInt();
    if (iTipo == iAtual) {
        m_p.Mensagens().Informacao(QStringLiteral("O TIPO DE DESPESA selecionado é o mesmo que o atual."), QStringLiteral("Aviso"));
        return;
    }
    {
        // Category and ledger share one Confirma, so that neither is committed without the other.
        // The block ends the unit before the message box, which would otherwise keep it open while
        // waiting for the user.
        TUnitOfWork u(m_p.DBAUTO());
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CATEG_CTA SET CM_COD_TIP_CTA = ? WHERE CM_COD_CATEG_CTA = ?"),
                      {iTipo, iCateg});
        // The ledger rows of the category are of its kind from now on.
        TLancamentosFinanceiros(m_p).AlteraOnde(QStringLiteral("CM_COD_CATEG_CTA"), iCateg,
                                                TLinhaDinheiro{{QStringLiteral("CM_COD_TIP_CTA"), iTipo}});
        u.Confirma();
    }
    m_p.Mensagens().Informacao(QStringLiteral("Alterado com sucesso."), QStringLiteral("Aviso"));
    AbreHierarquia();
}

// The kind belongs to the category, so a single pair is refiled under a category of the same name
// in the target kind. Example: Casa + Luz, category 10, description 25, goes from kind 3 to 2. If
// DevolveCodCateg gives 14 for Casa in kind 2, and DevolveCodDescr gives 31 for Luz within 14, the
// rows with description 25 get 2, 14 and 31, and description 25 is deleted. Category 10 stays,
// even without descriptions, until "Concluir".
void TFrmAjusteTipos::DescricaoPara(int iTipo)
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    const int iAtual = QryHierarquia->index(r, ColTipo).data().toInt();
    // This test also protects the DELETE below: with the kind unchanged the lookups would ask for
    // the pair that already exists, and if they returned its code the DELETE would remove it.
    if (iTipo == iAtual) {
        m_p.Mensagens().Informacao(QStringLiteral("O TIPO DE DESPESA selecionado é o mesmo que o atual."), QStringLiteral("Aviso"));
        return;
    }
    const QString sCateg = QryHierarquia->index(r, ColCategoria).data().toString();
    const QString sDescr = QryHierarquia->index(r, ColDescricao).data().toString();
    // The updates and the DELETE select by this code and not by the name, so a description of the
    // same name in another category is left alone.
    const int iDescrVelha = QryHierarquia->index(r, ColCodDescr).data().toInt();
    {
        QSqlDatabase db = m_p.DBAUTO();
        TUnitOfWork u(db);
        TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
        const int iCateg = q1.DevolveCodCateg(sCateg, iTipo);
        const int iDescr = q1.DevolveCodDescr(sDescr, iTipo, iCateg);
        // What was filed under the old pair moves with it before the pair goes: the ledger, the
        // recurrences and the report lines would otherwise point at nothing.
        TLancamentosFinanceiros(m_p).AlteraOnde(QStringLiteral("CM_COD_DESCR_CTA"), iDescrVelha,
                                                TLinhaDinheiro{{QStringLiteral("CM_COD_TIP_CTA"), iTipo},
                                                               {QStringLiteral("CM_COD_CATEG_CTA"), iCateg},
                                                               {QStringLiteral("CM_COD_DESCR_CTA"), iDescr}});
        for (const char* t : {"TAB_RECORRENCIA", "TAB_CONTAS_RELAT"}) {
            if (!Sql::ExisteTabela(db, QLatin1String(t)))
                continue;
            // A table name cannot be bound as a parameter, and only the two names of the list
            // reach %1. The three codes change together, since the new description under the old
            // category would be a pair that does not exist.
            Sql::Consulta(db,
                          QStringLiteral("UPDATE %1 SET CM_COD_TIP_CTA = ?, CM_COD_CATEG_CTA = ?, CM_COD_DESCR_CTA = ? "
                                         "WHERE CM_COD_DESCR_CTA = ?")
                              .arg(QLatin1String(t)),
                          {iTipo, iCateg, iDescr, iDescrVelha});
        }
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"), {iDescrVelha});
        u.Confirma();
    }
    m_p.Mensagens().Informacao(QStringLiteral("Alterado com sucesso."), QStringLiteral("Aviso"));
    AbreHierarquia();
}

// Answering no leaves the window open. The kinds changed in the grid were committed one by one and
// do not depend on this answer.
void TFrmAjusteTipos::cxButton1Click()
{
    if (!m_p.Mensagens().Pergunta(QStringLiteral("Verifique os ajustes pois os mesmos não poderão ser facilmente alterados após a "
                                                 "migração.\nDeseja concluir os ajustes?"),
                                  QStringLiteral("Aviso")))
        return;
    QSqlDatabase db = m_p.DBAUTO();
    // The codes are collected first, and the query ends with its block, before the unit opens and
    // the deletes change the table it reads.
    QList<int> vazias;
    {
        // Only a category nothing refers to goes: no description, no ledger row, no recurrence.
        QSqlQuery q = Sql::Consulta(
            db, QStringLiteral("SELECT C.CM_COD_CATEG_CTA FROM TAB_CATEG_CTA C WHERE "
                               "NOT EXISTS (SELECT 1 FROM TAB_CAD_DESCR_CTA D WHERE D.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA) AND "
                               "NOT EXISTS (SELECT 1 FROM TAB_CONTAS T WHERE T.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA) AND "
                               "NOT EXISTS (SELECT 1 FROM TAB_RECORRENCIA R WHERE R.CM_COD_CATEG_CTA = C.CM_COD_CATEG_CTA)"));
        while (q.next())
            vazias << q.value(0).toInt();
    }
    TUnitOfWork u(db);
    for (int k : std::as_const(vazias)) {
        Sql::Consulta(db, QStringLiteral("DELETE FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = ?"), {k});
        QCoreApplication::processEvents();
    }
    // Marked only if it was not yet, and inside the unit, so that the deletes and the mark are
    // committed together.
    if (!MarcasMigracao::Feito(m_p, MigraFinanc::kMarcaAjusteTipos, 0))
        MarcasMigracao::Marca(m_p, MigraFinanc::kMarcaAjusteTipos, 0);
    u.Confirma();
    // Set only after Confirma, so closeEvent goes on refusing while the work is not committed.
    m_concluido = true;
    accept();
}

void TFrmAjusteTipos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    AbreHierarquia();
}

void TFrmAjusteTipos::closeEvent(QCloseEvent* e)
{
    if (m_concluido) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    m_p.Mensagens().Informacao(QStringLiteral("Utilize o botão CONCLUIR."), QStringLiteral("Aviso"));
}

// QDialog answers Escape with reject, which does not depend on the test in closeEvent, so the key
// is caught here as well.
void TFrmAjusteTipos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_p.Mensagens().Informacao(QStringLiteral("Utilize o botão CONCLUIR."), QStringLiteral("Aviso"));
        return;
    }
    QDialog::keyPressEvent(e);
}
