/*
 * Lists the movements of one cash day with the balances by payment kind. Showing the window starts
 * TimerSelecao, whose timeout calls SelecionaDia; that opens the day picker and, given a day,
 * passes it to MostraExtrato, which refills the model behind the grid. With no day chosen the user
 * is asked again until one is picked or the window closes. The search button enters the same path
 * at SelecionaDia.
 */
#include "cash/FrmExtratoCaixa.h"

#include "cash/ExtratoCaixa.h"
#include "ui/GrupoPeriodo.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmExtratoCaixa);

namespace {
// bMostra false gives an empty cell rather than a zero.
QStandardItem* valorFrmExtratoCaixa(TCentavos iCentavos, bool bMostra = true)
{
    auto* item = new QStandardItem(bMostra ? iCentavos.Texto()
                                           : QString());
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

TFrmExtratoCaixa::TFrmExtratoCaixa(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmExtratoCaixa"));
    setWindowTitle(s("EXTRATO DE CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_p.LigaPrevineFormHide(this);

    GrpCaixaDia = cria<QGroupBox>(this, "GrpCaixaDia");
    GrpCaixaDia->setTitle(s("CAIXA && DIA"));
    ImgPesquisaDia = cria<QToolButton>(GrpCaixaDia, "ImgPesquisaDia");
    ImgPesquisaDia->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    EdtCaixaDia = CriaSomenteLeitura(GrpCaixaDia, "EdtCaixaDia");
    auto* layDia = new QHBoxLayout(GrpCaixaDia);
    layDia->addWidget(ImgPesquisaDia);
    layDia->addWidget(EdtCaixaDia, 1);

    const QStringList titulos{s("Data/Hora"), s("Movimento"), s("Valor R$"), s("Dinheiro"), s("Cartão"),
                              s("Cheque"),    s("Boleto"),    s("Dep. Doc. Ted."), s("Detalhes")};
    m_modelo = new QStandardItemModel(0, titulos.size(), this);
    m_modelo->setHorizontalHeaderLabels(titulos);
    DBGrid1 = CriaGradeLista(this, "DBGrid1", m_modelo);
    // The replacement header goes in before the stretch is set, since a setting made on the old
    // header would be lost with it. The group starts at column 3 and spans 5, "Dinheiro" to "Dep.
    // Doc. Ted." (3 to 7), leaving "Detalhes" outside.
    DBGrid1->setHorizontalHeader(new TCabecalhoGrupos({{3, 5, s("Saldo")}}, DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpCaixaDia);
    lay->addWidget(DBGrid1, 1);
    resize(1000, 600);

    TimerSelecao = new QTimer(this);
    TimerSelecao->setObjectName(QStringLiteral("TimerSelecao"));
    TimerSelecao->setSingleShot(true);
    TimerSelecao->setInterval(500);
    connect(TimerSelecao, &QTimer::timeout, this, [this] {
        raise();
        activateWindow();
        SelecionaDia();
    });
    connect(ImgPesquisaDia, &QToolButton::clicked, this, &TFrmExtratoCaixa::SelecionaDia);
}

void TFrmExtratoCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // they must not ask for a day again.
    if (!e->spontaneous())
        TimerSelecao->start();
}

void TFrmExtratoCaixa::SelecionaDia()
{
    std::unique_ptr<QDialog> escolha =
        Janelas::CriaModal(QStringLiteral("TFrmSelDiaDeCaixa"), m_p, this, {{"iCodDiaSel", -1}});
    int iDia = -1;
    if (escolha) {
        escolha->exec();
        iDia = escolha->property("iCodDiaSel").toInt();
    }
    // iDia is still -1 when no picker was made, which is treated like leaving it without a day.
    if (iDia > 0) {
        MostraExtrato(iDia);
        return;
    }
    // Yes restarts the timer instead of calling SelecionaDia from itself, so repeated refusals
    // don't nest. No closes the window, even when a statement is already on show.
    if (m_p.Mensagens().Pergunta(s("Necessário selecionar um dia de caixa. Deseja selecionar agora?"), kPergunta))
        TimerSelecao->start();
    else
        reject();
}

void TFrmExtratoCaixa::MostraExtrato(int iCodDiaCxa)
{
    iCodDia = iCodDiaCxa;
    const QList<TLinhaExtrato> linhas = ExtratoCaixa::Extrato(m_p, iCodDiaCxa);
    // removeRows keeps the column titles, which clear() would drop.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const TLinhaExtrato& l : linhas) {
        QStandardItem* valor = valorFrmExtratoCaixa(l.iValor, l.bValor);
        valor->setForeground(l.iValor.Negativo() ? QColor(Qt::red) : QColor(Qt::black));
        // The nine items must follow the order of titulos; the model takes ownership of them.
        m_modelo->appendRow({new QStandardItem(l.data.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))), new QStandardItem(l.sMovimento),
                             valor, valorFrmExtratoCaixa(l.iSaldoDin), valorFrmExtratoCaixa(l.iSaldoCar),
                             valorFrmExtratoCaixa(l.iSaldoChq), valorFrmExtratoCaixa(l.iSaldoBlt),
                             valorFrmExtratoCaixa(l.iSaldoDep), new QStandardItem(l.sDetalhes)});
    }
    EdtCaixaDia->setText(ExtratoCaixa::DescricaoDia(m_p, iCodDiaCxa));
}
