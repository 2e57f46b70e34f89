#include "ui/FrmSelCEST.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "ui/ModeloConsulta.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelCEST);

namespace {
// A description longer than its column is read whole in the cell's tip.
class TModeloSelCEST : public TModeloConsulta {
public:
    using TModeloConsulta::TModeloConsulta;
    QVariant data(const QModelIndex& item, int role) const override
    {
        return TModeloConsulta::data(item, role == Qt::ToolTipRole ? int(Qt::DisplayRole) : role);
    }
};
} // namespace

TFrmSelCEST::TFrmSelCEST(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelCEST"));
    setWindowTitle(QStringLiteral("SELECIONE O CEST DESEJADO"));

    QryCEST = new TModeloSelCEST(this);
    QryCEST->setObjectName(QStringLiteral("QryCEST"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(QryCEST);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    Label1 = new QLabel(QStringLiteral("Duplo clique para selecionar o CEST"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(Label1);
    resize(760, 420);

    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmSelCEST::DBGrid1DblClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmSelCEST::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    abre();
}

void TFrmSelCEST::abre()
{
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT CEST, NCM, DESCRICAO FROM TAB_CEST WHERE NCM LIKE ? ORDER BY CEST, NCM"));
    q.addBindValue(NCM);
    try {
        Executa(q);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
        return;
    }
    QryCEST->setQuery(std::move(q));
    const QString titulos[] = {QStringLiteral("CEST"), QStringLiteral("NCM"), QStringLiteral("Descrição")};
    for (int c = 0; c < 3; ++c)
        QryCEST->setHeaderData(c, Qt::Horizontal, titulos[c]);
    LarguraPelosTitulos(DBGrid1, titulos[2]);
    if (QryCEST->rowCount() > 0)
        DBGrid1->selectRow(0);
}

void TFrmSelCEST::DBGrid1DblClick()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    sCEST = QryCEST->Campo(atual.row(), QStringLiteral("CEST")).toString();
    accept();
}

bool TFrmSelCEST::eventFilter(QObject* o, QEvent* e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            DBGrid1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
