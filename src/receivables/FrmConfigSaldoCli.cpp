#include "receivables/FrmConfigSaldoCli.h"

#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigSaldoCli);

namespace {

QString legendaConfigSaldoCli(const QString& coluna)
{
    static const QMap<QString, QString> legendas{
        {QStringLiteral("CM_PGT_PRV"), QStringLiteral("Previsto")},
        {QStringLiteral("CM_PGT_BLT"), QStringLiteral("Boleto")},
        {QStringLiteral("CM_PGT_CHQ"), QStringLiteral("Cheque")},
        {QStringLiteral("CM_PGT_CAR"), QStringLiteral("Cartão")},
        {QStringLiteral("CM_PGT_DEP"), QStringLiteral("Depósito - DOC - TED")},
        {QStringLiteral("CM_OS_ABERTO_COM_SAIDA"), QStringLiteral("OS em aberto com data de saída")},
        {QStringLiteral("CM_OS_ABERTO_SEM_SAIDA"), QStringLiteral("OS em aberto sem data de saída")},
        {QStringLiteral("CM_OS_CARTEIRA"), QStringLiteral("OS em carteira")},
        {QStringLiteral("CM_OS_CAIXA"), QStringLiteral("OS no caixa")},
        {QStringLiteral("CM_VND_ABERTO"), QStringLiteral("Venda em aberto")},
        {QStringLiteral("CM_VND_CARTEIRA"), QStringLiteral("Venda em carteira")},
        {QStringLiteral("CM_VND_CAIXA"), QStringLiteral("Venda no caixa")},
    };
    return legendas.value(coluna, coluna);
}

// A titled group of boxes, one per column, put in `caixas`.
QGroupBox* grupoConfigSaldoCli(QWidget* pai, const QString& titulo, const QStringList& colunas,
                               const QString& prefixo, QMap<QString, QCheckBox*>& caixas)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QVBoxLayout(g);
    for (const QString& c : colunas) {
        auto* chk = new QCheckBox(legendaConfigSaldoCli(c), g);
        chk->setObjectName(prefixo + c);
        caixas.insert(c, chk);
        l->addWidget(chk);
    }
    return g;
}

} // namespace

TFrmConfigSaldoCli::TFrmConfigSaldoCli(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmConfigSaldoCli"));
    setWindowTitle(QStringLiteral("CONFIGURAÇÃO DE SALDOS DO CLIENTE"));

    auto* grpAberto = new QGroupBox(QStringLiteral("SALDO EM ABERTO (SEM BAIXA)"), this);
    auto* ga = new QGridLayout(grpAberto);
    ga->addWidget(grupoConfigSaldoCli(grpAberto, QStringLiteral("<recebimentos sem baixa>"), TConfigSaldoCli::ColunasPagamento(),
                                      QStringLiteral("ABE_"), Aberto),
                  0, 0, 2, 1);
    ga->addWidget(grupoConfigSaldoCli(grpAberto, QStringLiteral("<apenas caixa manual>"), TConfigSaldoCli::ColunasOrdem(),
                                      QStringLiteral("ABE_"), Aberto),
                  0, 1);
    ga->addWidget(grupoConfigSaldoCli(grpAberto, QStringLiteral("<apenas caixa manual>"), TConfigSaldoCli::ColunasVenda(),
                                      QStringLiteral("ABE_"), Aberto),
                  1, 1);
    btnSalvaAberto = CriaBotao(grpAberto, "btnSalvaAberto", QStringLiteral("Aplicar configuração"));
    ga->addWidget(btnSalvaAberto, 2, 1, Qt::AlignRight);

    auto* grpAtraso = new QGroupBox(QStringLiteral("SALDO EM ATRASO - CLIENTE DEVEDOR"), this);
    auto* gt = new QVBoxLayout(grpAtraso);
    gt->addWidget(grupoConfigSaldoCli(grpAtraso, QStringLiteral("<recebimentos sem baixa>"), TConfigSaldoCli::ColunasPagamento(),
                                      QStringLiteral("DEV_"), Atraso));
    btnSalvaAtraso = CriaBotao(grpAtraso, "btnSalvaAtraso", QStringLiteral("Aplicar configuração"));
    gt->addWidget(btnSalvaAtraso, 0, Qt::AlignRight);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Marque os itens que serão utilizados para o cálculo do..."), this));
    auto* caixas = new QHBoxLayout;
    caixas->addWidget(grpAberto, 2);
    caixas->addWidget(grpAtraso, 1);
    lay->addLayout(caixas);

    carrega(QStringLiteral("DEV"), Atraso, btnSalvaAtraso);
    carrega(QStringLiteral("ABE"), Aberto, btnSalvaAberto);
    connect(btnSalvaAberto, &QPushButton::clicked, this, &TFrmConfigSaldoCli::btnSalvaAbertoClick);
    connect(btnSalvaAtraso, &QPushButton::clicked, this, &TFrmConfigSaldoCli::btnSalvaAtrasoClick);
}

void TFrmConfigSaldoCli::carrega(const QString& sTipo, const QMap<QString, QCheckBox*>& caixas, QPushButton* botao)
{
    const QMap<QString, bool> m = m_logica.Le(sTipo);
    for (auto it = caixas.cbegin(); it != caixas.cend(); ++it) {
        it.value()->setChecked(m.value(it.key()));
        // A changed switch enables the box's button, as an edited row would.
        connect(it.value(), &QCheckBox::toggled, botao, [botao] { botao->setEnabled(true); });
    }
    botao->setEnabled(false);
}

void TFrmConfigSaldoCli::grava(const QString& sTipo, const QMap<QString, QCheckBox*>& caixas, QPushButton* botao)
{
    QMap<QString, bool> m;
    for (auto it = caixas.cbegin(); it != caixas.cend(); ++it)
        m.insert(it.key(), it.value()->isChecked());
    m_logica.Grava(sTipo, m);
    botao->setEnabled(false);
}

void TFrmConfigSaldoCli::btnSalvaAbertoClick()
{
    grava(QStringLiteral("ABE"), Aberto, btnSalvaAberto);
}

void TFrmConfigSaldoCli::btnSalvaAtrasoClick()
{
    grava(QStringLiteral("DEV"), Atraso, btnSalvaAtraso);
}
