#include "products/AbaEstatisticasProd.h"

#include "core/Mensagens.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

TAbaEstatisticasProd::TAbaEstatisticasProd(TDMPrincipal& principal, int iAnoAtual, QWidget* parent)
    : QWidget(parent), m_p(principal)
{
    PgEstatisticas = cria<QTabWidget>(this, "PgEstatisticas");
    auto* pagina = new QWidget(PgEstatisticas);
    pagina->setObjectName(QStringLiteral("TabQtdVendida"));
    PgEstatisticas->addTab(pagina, QString::fromUtf8("QTDE. VENDIDA/ MÊS"));
    CmbAno = cria<QComboBox>(pagina, "CmbAno");
    CmbAno->addItems(EstatisticasProd::Anos(iAnoAtual));
    CmbAno->setCurrentText(QString::number(iAnoAtual));
    CmbAno->installEventFilter(this);
    Grafico = new QChart;
    Grafico->setTitle(EstatisticasProd::TituloInicial());
    Grafico->legend()->setVisible(true);
    DbGrafValor = new QChartView(Grafico, pagina);
    DbGrafValor->setObjectName(QStringLiteral("DbGrafValor"));
    DbGrafValor->setRenderHint(QPainter::Antialiasing);
    DbGrafValor->setMinimumHeight(260);

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Ano:"), pagina));
    linha->addWidget(CmbAno);
    linha->addStretch();
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(linha);
    v->addWidget(DbGrafValor, 1);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PgEstatisticas);
    // Choosing a year in the list is its closing.
    connect(CmbAno, &QComboBox::activated, this, [this] { Carrega(m_iCodEst); });
}

bool TAbaEstatisticasProd::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == CmbAno && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Carrega(m_iCodEst);
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void TAbaEstatisticasProd::Carrega(int iCodEst)
{
    m_iCodEst = iCodEst;
    QList<TSaidaMes> meses;
    if (iCodEst > 0) {
        try {
            meses = EstatisticasProd::SaidasPorMes(m_p, iCodEst, EstatisticasProd::Ano(CmbAno->currentText()));
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem(), QStringLiteral("ERRO"));
        }
    }
    Grafico->removeAllSeries();
    for (QAbstractAxis* eixo : Grafico->axes())
        Grafico->removeAxis(eixo);
    auto* barras = new QBarSet(QStringLiteral("ENTRADAS"));
    barras->setColor(Qt::blue);
    QStringList rotulos;
    for (const TSaidaMes& m : meses) {
        *barras << m.dQtd;
        rotulos << m.sMes;
    }
    auto* serie = new QBarSeries;
    serie->append(barras);
    serie->setLabelsVisible(true);
    serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    Grafico->addSeries(serie);
    auto* x = new QBarCategoryAxis;
    x->append(rotulos);
    Grafico->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    auto* y = new QValueAxis;
    double maximo = 0;
    for (const TSaidaMes& m : meses)
        maximo = qMax(maximo, m.dQtd);
    y->setRange(0, maximo > 0 ? maximo * 1.15 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    Grafico->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    Grafico->setTitle(EstatisticasProd::Titulo(CmbAno->currentText()));
}

QStringList TAbaEstatisticasProd::Barras() const
{
    QStringList r;
    for (QAbstractSeries* s : Grafico->series()) {
        auto* barras = qobject_cast<QBarSeries*>(s);
        if (!barras || barras->barSets().isEmpty())
            continue;
        const QBarSet* conjunto = barras->barSets().first();
        QBarCategoryAxis* eixo = nullptr;
        for (QAbstractAxis* a : barras->attachedAxes())
            if (auto* c = qobject_cast<QBarCategoryAxis*>(a))
                eixo = c;
        for (int i = 0; i < conjunto->count(); ++i)
            r << QStringLiteral("%1=%2").arg(eixo ? eixo->at(i) : QString()).arg(conjunto->at(i));
    }
    return r;
}
