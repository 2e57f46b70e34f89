#include "taxes/FrmMatrizICMS.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMatrizICMS);

namespace {
const QColor kMatrizIcmsInterna(0xC8, 0xF0, 0xC8); // light green: the internal rates
const QColor kMatrizIcmsFixa(0xDC, 0xE4, 0xEC);    // light blue-grey: the state codes
constexpr int kMatrizIcmsLado = 28;

// The side caption, written upwards beside the origins so that the grid keeps the width.
class TLegendaLateralMatrizIcms : public QWidget {
public:
    TLegendaLateralMatrizIcms(const QString& texto, QWidget* pai) : QWidget(pai), m_texto(texto)
    {
        setObjectName(QStringLiteral("LblOrigem"));
        setFixedWidth(fontMetrics().height() + 4);
        setMinimumHeight(fontMetrics().horizontalAdvance(m_texto) + 8);
    }
    QString Texto() const { return m_texto; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, m_texto);
    }

private:
    QString m_texto;
};
} // namespace

TFrmMatrizICMS::TFrmMatrizICMS(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_matriz(principal)
{
    setObjectName(s("FrmMatrizICMS"));
    setWindowTitle(s("MATRIZ ICMS"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    auto* quadro = new QGroupBox(s("UF DE DESTINO (%)"), this);
    auto* layQuadro = new QHBoxLayout(quadro);
    layQuadro->setContentsMargins(4, 4, 4, 4);
    layQuadro->addWidget(new TLegendaLateralMatrizIcms(s("UF DE ORIGEM (%)"), quadro));
    StringGrid1 = new QTableWidget(kMatrizIcmsLado, kMatrizIcmsLado, quadro);
    StringGrid1->setObjectName(s("StringGrid1"));
    // The state codes are cells of row 0 and column 0: the hidden titles stay empty, so that no
    // column is widened to fit a number title.
    StringGrid1->setHorizontalHeaderLabels(QStringList(kMatrizIcmsLado, QString()));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setMinimumSectionSize(20);
    StringGrid1->horizontalHeader()->setDefaultSectionSize(34);
    StringGrid1->verticalHeader()->setMinimumSectionSize(16);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFixedSize(34 * kMatrizIcmsLado + 2 * StringGrid1->frameWidth(), 21 * kMatrizIcmsLado + 2 * StringGrid1->frameWidth());
    layQuadro->addWidget(StringGrid1);
    lay->addWidget(quadro);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(s("Duplo clique sobre uma alíquota para alterá-la."), this));
    rodape->addSpacing(20);
    auto* quadrado = new QFrame(this);
    quadrado->setFixedSize(14, 14);
    quadrado->setAutoFillBackground(true);
    QPalette pal = quadrado->palette();
    pal.setColor(QPalette::Window, kMatrizIcmsInterna);
    quadrado->setPalette(pal);
    quadrado->setFrameShape(QFrame::Box);
    rodape->addWidget(quadrado);
    rodape->addWidget(new QLabel(s("Alíquota interna"), this));
    rodape->addStretch();
    cxButton1 = new QPushButton(s("Restaurar padrão do sistema"), this);
    cxButton1->setObjectName(s("cxButton1"));
    BtnFechar = new QPushButton(s("Fechar"), this);
    BtnFechar->setObjectName(s("BtnFechar"));
    for (QPushButton* b : {cxButton1, BtnFechar}) {
        b->setAutoDefault(false);
        rodape->addWidget(b);
    }
    lay->addLayout(rodape);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmMatrizICMS::cxButton1Click);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TFrmMatrizICMS::EditaCelula);
    InformeTexto = [this](const QString& sPrompt, QString& sTexto) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, s("Informe"), sPrompt, QLineEdit::Normal, sTexto, &ok);
        if (ok)
            sTexto = t;
        return ok;
    };
    m_p.LigaPrevineFormHide(this);
}

void TFrmMatrizICMS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    CarregaGrid();
    m_p.Maximiza(this);
}

void TFrmMatrizICMS::CarregaGrid()
{
    try {
        m_matriz.Carrega();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    StringGrid1->clearContents();
    auto celula = [this](int l, int c, const QString& texto, const QColor& fundo) {
        auto* item = new QTableWidgetItem(texto);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (fundo.isValid())
            item->setBackground(fundo);
        StringGrid1->setItem(l, c, item);
    };
    for (int i = 0; i < kMatrizIcmsLado; ++i) {
        celula(0, i, QString(), kMatrizIcmsFixa);
        celula(i, 0, QString(), kMatrizIcmsFixa);
    }
    const QStringList& destinos = m_matriz.Destinos();
    const QStringList& origens = m_matriz.Origens();
    for (int c = 0; c < destinos.size() && c + 1 < kMatrizIcmsLado; ++c)
        StringGrid1->item(0, c + 1)->setText(destinos[c]);
    for (int l = 0; l < origens.size() && l + 1 < kMatrizIcmsLado; ++l) {
        StringGrid1->item(l + 1, 0)->setText(origens[l]);
        // Each rate in the column of its own destination: a pair without a row stays blank
        // instead of moving the rates after it one column over.
        for (int c = 0; c < destinos.size() && c + 1 < kMatrizIcmsLado; ++c)
            celula(l + 1, c + 1, m_matriz.Texto(origens[l], destinos[c]), l == c ? kMatrizIcmsInterna : QColor());
        QCoreApplication::processEvents();
    }
}

void TFrmMatrizICMS::EditaCelula(int linha, int coluna)
{
    if (linha < 1 || coluna < 1)
        return;
    const QString origem = StringGrid1->item(linha, 0) ? StringGrid1->item(linha, 0)->text() : QString();
    const QString destino = StringGrid1->item(0, coluna) ? StringGrid1->item(0, coluna)->text() : QString();
    if (origem.isEmpty() || destino.isEmpty())
        return;
    const QString atual = StringGrid1->item(linha, coluna) ? StringGrid1->item(linha, coluna)->text() : QString();
    QString resposta = atual;
    if (!InformeTexto || !InformeTexto(s("Informe a nova % do ICMS para origem: ") + origem + s(" ") + s("destino:") + destino,
                                       resposta))
        return;
    TMatrizIcms::TResultado r = TMatrizIcms::TResultado::Nada;
    try {
        r = m_matriz.Altera(origem, destino, atual, resposta);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    if (r == TMatrizIcms::TResultado::Atualizada)
        CarregaGrid();
}

void TFrmMatrizICMS::cxButton1Click()
{
    if (m_p.Mensagens().Pergunta(s("Deseja restaurar a tabela de ICMS x UF aos padrões do sistema?"), kPergunta)) {
        // The data-repair window runs the job its flag names; a window without that job would
        // run none and close as if the matrix had been restored.
        auto manut = Janelas::CriaModal(QStringLiteral("TFrmManut"), m_p, this);
        if (manut && manut->metaObject()->indexOfProperty("bICMSUF") < 0) {
            m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
        } else if (manut) {
            manut->setProperty("bICMSUF", true);
            manut->exec();
        }
    }
    CarregaGrid();
}
