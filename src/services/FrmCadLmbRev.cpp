#include "services/FrmCadLmbRev.h"

#include "database/ErroBanco.h"
#include "services/LembreteRevisao.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

REGISTRA_JANELA(TFrmCadLmbRev);

namespace {

const int kColDias = 4; // "Lembrar em(dias)" in both grids
const int kColRevisado = 5;

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, titulos.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    // The description takes what the others leave.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

} // namespace

TFrmCadLmbRev::TFrmCadLmbRev(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadLmbRev"));
    setWindowTitle(s("Lembrete de Revisões"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    LblInfo = new QLabel(s("Altere o campo: LEMBRAR EM(dias) para ser avisado sobre um produto ou serviço dessa OS."), this);
    LblInfo->setWordWrap(true);
    lay->addWidget(LblInfo);
    auto* gp = new QGroupBox(s("  PRODUTOS DA OS  "), this);
    (new QVBoxLayout(gp))->addWidget(GrdProdutos = grade(gp, "GrdProdutos", {s("Qtde."), s("Un."), s("Código"), s("Descrição dos PRODUTOS"),
                                                                         s("Lembrar em(dias)"), s("Revisado"), s("Valor Unit."), s("Total")}));
    auto* gs = new QGroupBox(s("  SERVIÇOS DA OS  "), this);
    (new QVBoxLayout(gs))->addWidget(GrdServicos = grade(gs, "GrdServicos", {s("Qtde."), s("Código"), s("-"), s("Descrição dos SERVIÇOS"),
                                                                         s("Lembrar em(dias)"), s("Revisado"), s("Valor Unit."), s("Total")}));
    // The services' grid has no unit: its column stays out of sight so both grids share positions.
    GrdServicos->setColumnHidden(2, true);
    lay->addWidget(gp, 1);
    lay->addWidget(gs, 1);
    auto* botoes = new QHBoxLayout;
    BtnCarregar = new QPushButton(s("Carregar valores do cadastro"), this);
    BtnCarregar->setObjectName(QStringLiteral("BtnCarregar"));
    BtnSalvar = new QPushButton(s("Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    for (QPushButton* b : {BtnCarregar, BtnSalvar})
        b->setAutoDefault(false);
    botoes->addWidget(BtnCarregar);
    botoes->addStretch();
    botoes->addWidget(BtnSalvar);
    lay->addLayout(botoes);
    connect(BtnCarregar, &QPushButton::clicked, this, &TFrmCadLmbRev::BtnCarregarClick);
    // Each change is saved as it is made: "Salvar" and closing only end the dialog.
    connect(BtnSalvar, &QPushButton::clicked, this, &QDialog::accept);
    for (QTableWidget* g : {GrdProdutos, GrdServicos})
        connect(g, &QTableWidget::itemChanged, this, [this, g](QTableWidgetItem* item) { grava(g, item); });
    resize(900, 560);
}

void TFrmCadLmbRev::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Carrega();
    QTimer::singleShot(500, this, &TFrmCadLmbRev::PerguntaCadastro);
}

void TFrmCadLmbRev::Carrega()
{
    m_carregando = true;
    TLembreteRevisao l(m_p, iCodOs);
    const auto enche = [](QTableWidget* g, const QList<TLembreteRevisao::TLinha>& linhas) {
        g->setRowCount(linhas.size());
        for (int r = 0; r < linhas.size(); ++r) {
            const TLembreteRevisao::TLinha& x = linhas.at(r);
            const QStringList textos = {x.sQtd, x.sUnidade, x.sCodigo, x.sDescricao, QString::number(x.iDias), QString(),
                                        Texto::FormatFloat(QStringLiteral("#,##0.00"), x.dUnitario),
                                        Texto::FormatFloat(QStringLiteral("#,##0.00"), x.dTotal)};
            for (int c = 0; c < textos.size(); ++c) {
                auto* item = new QTableWidgetItem(textos.at(c));
                Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                if (c == kColDias)
                    f |= Qt::ItemIsEditable;
                if (c == kColRevisado) {
                    f |= Qt::ItemIsUserCheckable;
                    item->setCheckState(x.bRevisado ? Qt::Checked : Qt::Unchecked);
                }
                item->setFlags(f);
                item->setData(Qt::UserRole, x.iChave);
                g->setItem(r, c, item);
            }
        }
    };
    try {
        enche(GrdProdutos, l.Produtos());
        enche(GrdServicos, l.Servicos());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    m_carregando = false;
}

void TFrmCadLmbRev::grava(QTableWidget* g, QTableWidgetItem* item)
{
    if (m_carregando || (item->column() != kColDias && item->column() != kColRevisado))
        return;
    const int r = item->row();
    bool ok = false;
    int dias = g->item(r, kColDias)->text().trimmed().toInt(&ok);
    if (!ok)
        dias = 0;
    try {
        TLembreteRevisao(m_p, iCodOs).Grava(g == GrdServicos, item->data(Qt::UserRole).toInt(), dias,
                                            g->item(r, kColRevisado)->checkState() == Qt::Checked);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // The stored value shown (negative days and text become 0).
    m_carregando = true;
    g->item(r, kColDias)->setText(QString::number(qMax(0, dias)));
    m_carregando = false;
}

void TFrmCadLmbRev::PerguntaCadastro()
{
    try {
        if (!TLembreteRevisao(m_p, iCodOs).OfereceCadastro())
            return;
        if (!m_p.Mensagens().Pergunta(s("Deseja carregar o valor do campo: LEMBRAR EM(dias) com base nos valores do cadastro de "
                                        "produto/serviço caso existam?"),
                                      QStringLiteral("Pergunta")))
            return;
        TLembreteRevisao(m_p, iCodOs).CarregaValores();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    Carrega();
}

void TFrmCadLmbRev::BtnCarregarClick()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja carregar os valores na coluna: LEMBRAR EM(DIAS), com base na quantidade de dias cadastrada nas "
                                    "janelas: CADASTRO DE PRODUTOS e CADASTRO DE SERVIÇOS?"),
                                  QStringLiteral("Pergunta")))
        return;
    try {
        TLembreteRevisao(m_p, iCodOs).CarregaValores();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    Carrega();
    m_p.Mensagens().Aviso(s("Valores carregados."), QStringLiteral("Aviso"));
}
