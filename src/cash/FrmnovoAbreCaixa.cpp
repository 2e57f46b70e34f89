#include "cash/FrmnovoAbreCaixa.h"

#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmnovoAbreCaixa);

namespace {
constexpr int kTelaCadCaixasAbreCaixa = 150;

} // namespace

TFrmnovoAbreCaixa::TFrmnovoAbreCaixa(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Abertura(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmnovoAbreCaixa"));
    setWindowTitle(s("ABRIR CAIXA"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    auto* lay = new QVBoxLayout(this);
    auto* rotulo = new QLabel(s("Selecione o caixa"), this);
    rotulo->setObjectName(QStringLiteral("LblCaixa"));
    lay->addWidget(rotulo);
    auto* linhaCaixa = new QHBoxLayout;
    CbxCaixa = cria<QComboBox>(this, "CbxCaixa");
    CbxCaixa->setMinimumContentsLength(30);
    linhaCaixa->addWidget(CbxCaixa, 1);
    BtnCadCaixas = cria<QPushButton>(this, "BtnCadCaixas");
    BtnCadCaixas->setText(s("Cadastro de Caixas"));
    linhaCaixa->addWidget(BtnCadCaixas);
    lay->addLayout(linhaCaixa);

    auto* grupo = new QGroupBox(s("VALORES EM CAIXA"), this);
    grupo->setObjectName(QStringLiteral("GrpValores"));
    auto* form = new QFormLayout(grupo);
    EdtDinheiro = CriaSomenteLeitura(grupo, "EdtDinheiro", true);
    EdtCartao = CriaSomenteLeitura(grupo, "EdtCartao", true);
    EdtCheque = CriaSomenteLeitura(grupo, "EdtCheque", true);
    form->addRow(s("Dinheiro"), EdtDinheiro);
    form->addRow(s("Cartão"), EdtCartao);
    form->addRow(s("Cheque"), EdtCheque);
    lay->addWidget(grupo);

    auto* linhaRestringe = new QHBoxLayout;
    ChkRestringir = cria<QCheckBox>(this, "ChkRestringir");
    ChkRestringir->setText(s("Restringir caixa ao meu login"));
    linhaRestringe->addWidget(ChkRestringir);
    BtnAjuda = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{QString(),
          {{s("Caixa restrito"), QStringLiteral("/guia-de-referencia/caixa-restrito"), s("Não foi possível abrir o guia de referência.")}}}});
    BtnAjuda->setText(s("Ajuda"));
    linhaRestringe->addStretch(1);
    linhaRestringe->addWidget(BtnAjuda);
    lay->addLayout(linhaRestringe);

    BtnAbrirCaixa = cria<QPushButton>(this, "BtnAbrirCaixa");
    BtnAbrirCaixa->setText(s("Abrir Caixa"));
    auto* linhaAbrir = new QHBoxLayout;
    linhaAbrir->addStretch(1);
    linhaAbrir->addWidget(BtnAbrirCaixa);
    lay->addLayout(linhaAbrir);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    resize(460, 300);

    connect(CbxCaixa, &QComboBox::currentIndexChanged, this, &TFrmnovoAbreCaixa::CbxCaixaChange);
    connect(BtnCadCaixas, &QPushButton::clicked, this, &TFrmnovoAbreCaixa::BtnCadCaixasClick);
    connect(BtnAbrirCaixa, &QPushButton::clicked, this, &TFrmnovoAbreCaixa::BtnAbrirCaixaClick);
    PreencheCaixas();
}

void TFrmnovoAbreCaixa::PreencheCaixas()
{
    QStringList caixas;
    TentaCadastro(m_p, [&] { caixas = Abertura.Caixas(); });
    const QString atual = CbxCaixa->currentText();
    {
        const QSignalBlocker bloqueio(CbxCaixa);
        CbxCaixa->clear();
        CbxCaixa->addItems(caixas);
        const int i = CbxCaixa->findText(atual);
        CbxCaixa->setCurrentIndex(i >= 0 ? i : (caixas.isEmpty() ? -1 : 0));
    }
    CbxCaixaChange();
}

void TFrmnovoAbreCaixa::CbxCaixaChange()
{
    TFechamentoAnterior f;
    TentaCadastro(m_p, [&] {
        const int cxa = Abertura.CodigoDe(CbxCaixa->currentText());
        if (cxa > 0)
            f = Abertura.UltimoFechamento(cxa);
    });
    EdtDinheiro->setText(f.iDinheiro.Texto());
    EdtCartao->setText(f.iCartao.Texto());
    EdtCheque->setText(f.iCheque.Texto());
}

void TFrmnovoAbreCaixa::BtnCadCaixasClick()
{
    if (!m_p.TemAutorizacao(kTelaCadCaixasAbreCaixa))
        return;
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmCadCaixas"), m_p, this);
    PreencheCaixas();
}

void TFrmnovoAbreCaixa::BtnAbrirCaixaClick()
{
    bool restringir = ChkRestringir->isChecked();
    bool aberto = false;
    TentaCadastro(m_p, [&] { aberto = Abertura.AbrirCaixa(CbxCaixa->currentText(), restringir); });
    ChkRestringir->setChecked(restringir);
    if (aberto)
        accept();
    else
        PreencheCaixas();
}
