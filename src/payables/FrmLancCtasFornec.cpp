#include "payables/FrmLancCtasFornec.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "payables/FrmPagamentoNf.h"
#include "payables/LancCtasFornec.h"
#include "core/Dinheiro.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLancCtasFornec);

namespace {

TFrmCadastroGrade::TOpcoes opcoesLancCtas()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = true;
    o.bNovoNaSetaAbaixo = true;
    o.bNovoAoEntrarVazia = false;
    return o;
}

} // namespace

TFrmLancCtasFornec::TFrmLancCtasFornec(TDMPrincipal& principal, QWidget* pai)
    : TFrmLancCtasFornec(principal, std::make_unique<TLancCtasFornec>(principal, -1), pai)
{
}

TFrmLancCtasFornec::TFrmLancCtasFornec(TDMPrincipal& principal, std::unique_ptr<TLancCtasFornec> logica, QWidget* pai)
    : TFrmCadastroGrade(principal, logica->Contas(),
                        {{QStringLiteral("CM_DAT_VEN"), QStringLiteral("Vencimento")},
                         {QStringLiteral("CM_PAR_CEL"), QStringLiteral("Parcela")},
                         {QStringLiteral("CM_VAL_REAL"), QStringLiteral("Valor")},
                         {QStringLiteral("CM_DAT_LMB"), QStringLiteral("Lembrete")},
                         {QStringLiteral("CM_DAT_LAN"), QStringLiteral("Pago em")},
                         {QStringLiteral("CM_VAL_LAN"), QStringLiteral("Valor Pago")},
                         {QStringLiteral("CM_COD_BCO"), QStringLiteral("Banco/Conta")},
                         {QStringLiteral("CM_OBS"), s("Observações")}},
                        opcoesLancCtas(), pai),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmLancCtasFornec"));
    setWindowTitle(s("ENTRADA DE PRODUTOS - CONTA A PAGAR"));
    BtnNovo->hide(); // new rows come from "Lançar pagamento" or the arrow down below the last row
    BtnExcluir->setText(s("Excluir pagamento"));
    BtnExcluirPagamento = BtnExcluir;
    BtnExcluirPagamento->setObjectName(QStringLiteral("BtnExcluirPagamento"));
    BtnLancarPagamento = CriaBotao(this, "BtnLancarPagamento", s("Lançar pagamento"));
    LinhaBotoes->insertWidget(0, BtnLancarPagamento);

    auto* dinheiro = new TDelegadoNumeroGrade(QStringLiteral("#,##0.00"), Grade);
    Grade->setItemDelegateForColumn(2, dinheiro);
    Grade->setItemDelegateForColumn(5, new TDelegadoNumeroGrade(QStringLiteral("#,##0.00"), Grade));
    for (int c : {0, 3, 4})
        Grade->setItemDelegateForColumn(c, new TDelegadoDataGrade(Grade));
    m_bancos = new TDelegadoEscolhaGrade(Grade);
    Grade->setItemDelegateForColumn(6, m_bancos);

    EdtTotalEntrada = CriaSomenteLeitura(this, "EdtTotalEntrada", true);
    EdtTotalLancado = CriaSomenteLeitura(this, "EdtTotalLancado", true);
    EdtDividaRestante = CriaSomenteLeitura(this, "EdtDividaRestante", true);
    auto* totais = new QFormLayout;
    totais->addRow(QStringLiteral("Total da Entrada"), EdtTotalEntrada);
    totais->addRow(s("Total Lançado"), EdtTotalLancado);
    totais->addRow(s("Dívida restante"), EdtDividaRestante);
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        lay->addLayout(totais);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    LancarPagamento1 = PopupMenu1->addAction(s("Lançar pagamento"));
    LancarPagamento1->setObjectName(QStringLiteral("LancarPagamento1"));
    ExcluirPagamento1 = PopupMenu1->addAction(s("Excluir pagamento"));
    ExcluirPagamento1->setObjectName(QStringLiteral("ExcluirPagamento1"));
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    connect(LancarPagamento1, &QAction::triggered, this, &TFrmLancCtasFornec::BtnLancarPagamentoClick);
    connect(ExcluirPagamento1, &QAction::triggered, this, &TFrmLancCtasFornec::BtnExcluirClick);
    connect(BtnLancarPagamento, &QPushButton::clicked, this, &TFrmLancCtasFornec::BtnLancarPagamentoClick);
    connect(&m_cad, &TCadastro::LinhasMudaram, this, [this] { mostraTotais(); });
    resize(900, 500);
}

TFrmLancCtasFornec::~TFrmLancCtasFornec() = default;

void TFrmLancCtasFornec::showEvent(QShowEvent* e)
{
    TFrmCadastroGrade::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    Tenta([this] {
        QList<TItemEscolha> itens;
        for (const TLancCtasFornec::TConta& c : m_logica->Bancos())
            itens.append({c.iCodBco, c.sDescricao.isEmpty() ? c.sNome : c.sDescricao, {}});
        m_bancos->DefineItens(itens);
        m_logica->DefineEntrada(iCodNF);
        m_logica->Abre();
    });
    MostraAtual();
    mostraTotais();
}

void TFrmLancCtasFornec::mostraTotais()
{
    Tenta([this] {
        const auto f = [](TCentavos c) { return c.Texto(); };
        EdtTotalEntrada->setText(f(m_logica->iValNf));
        EdtTotalLancado->setText(f(m_logica->TotalLancado()));
        EdtDividaRestante->setText(f(m_logica->DividaRestante()));
    });
}

void TFrmLancCtasFornec::BtnLancarPagamentoClick()
{
    Grade->ConfirmaEdicao();
    if (m_cad.Pendente()) {
        bool ok = false;
        Tenta([&] { ok = m_cad.Salva(); });
        if (!ok) {
            FocaRecusa();
            return;
        }
    }
    auto dlg = Janelas::CriaModal(QStringLiteral("TFrmPagamentoNf"), m_p, this);
    auto* d = qobject_cast<TFrmPagamentoNf*>(dlg.get());
    if (!d || d->exec() != QDialog::Accepted)
        return;
    m_logica->LancaParcelas(d->iNumParc, Texto::StrToDate(d->sData), d->iBco);
    MostraAtual();
    mostraTotais();
}

void TFrmLancCtasFornec::BtnExcluirClick()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->ExcluiPagamento(); });
    MostraAtual();
    mostraTotais();
}

void TFrmLancCtasFornec::reject()
{
    Grade->ConfirmaEdicao();
    bool fecha = false;
    Tenta([&] { fecha = m_logica->Fecha(); });
    if (!fecha) {
        FocaRecusa();
        return;
    }
    QDialog::reject();
}
