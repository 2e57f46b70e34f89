#include "cash/FrmCadCaixas.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadCaixas);

namespace {
TFrmCadastroGrade::TOpcoes opcoesFrmCadCaixas()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // a register is deactivated, never deleted
    o.bNovoAoEntrarVazia = false;
    return o;
}
} // namespace

TFrmCadCaixas::TFrmCadCaixas(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadCaixas(principal, std::make_unique<TCadCaixas>(principal), parent)
{
}

TFrmCadCaixas::TFrmCadCaixas(TDMPrincipal& principal, std::unique_ptr<TCadCaixas> logica, QWidget* parent)
    : TFrmCadastroGrade(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_DES_CXA"), s("Caixa")},
                         {QStringLiteral("CM_STA_TUS"), s("Aberto")},
                         {QStringLiteral("CM_INA_TVO"), s("Ativo")},
                         {QStringLiteral("CM_URS_PODE_ABRIR"), s("Pode ser aberto por")}},
                        opcoesFrmCadCaixas(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadCaixas"));
    setWindowTitle(s("CADASTRO DE CAIXAS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Esc closes; the three buttons are the register's own.
    if (BtnFechar)
        BtnFechar->hide();
    LigaTeclas(this, {{Qt::Key_F6, BtnNovo}, {Qt::Key_F7, BtnSalvar}, {Qt::Key_F8, BtnCancelar}});

    Grade->setItemDelegateForColumn(1, new TDelegadoMarcaGrade(QStringLiteral("A"), Grade));
    Grade->setItemDelegateForColumn(2, new TDelegadoMarcaGrade(QStringLiteral("A"), Grade));
    auto* usuarios = new TDelegadoEscolhaGrade(Grade);
    QList<TItemEscolha> itens;
    Tenta([&] {
        for (const auto& [codigo, login] : m_logica->Usuarios())
            itens.append({codigo, login, login});
    });
    usuarios->DefineItens(itens);
    Grade->setItemDelegateForColumn(3, usuarios);

    ChkOcultar = cria<QCheckBox>(this, "ChkOcultar");
    ChkOcultar->setText(s("Ocultar caixas inativos"));
    ChkOcultar->setChecked(true);
    LblDica = cria<QLabel>(this, "LblDica");
    LblDica->setText(s("Botão direito do mouse na grade para opções."));
    auto* linha = new QHBoxLayout;
    linha->addWidget(ChkOcultar);
    linha->addStretch(1);
    linha->addWidget(LblDica);
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout()))
        lay->insertLayout(1, linha);
    connect(ChkOcultar, &QCheckBox::clicked, this, &TFrmCadCaixas::ChkOcultarClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Fecharcaixa1 = PopupMenu1->addAction(s("Fechar caixa(Forçado)"));
    Fecharcaixa1->setObjectName(QStringLiteral("Fecharcaixa1"));
    Marcarcomoinativo1 = PopupMenu1->addAction(s("Marcar como inativo"));
    Marcarcomoinativo1->setObjectName(QStringLiteral("Marcarcomoinativo1"));
    Reativar1 = PopupMenu1->addAction(s("Reativar"));
    Reativar1->setObjectName(QStringLiteral("Reativar1"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFrmCadCaixas::PopupMenu1Popup);
    connect(Fecharcaixa1, &QAction::triggered, this, &TFrmCadCaixas::Fecharcaixa1Click);
    connect(Marcarcomoinativo1, &QAction::triggered, this, &TFrmCadCaixas::Marcarcomoinativo1Click);
    connect(Reativar1, &QAction::triggered, this, &TFrmCadCaixas::Reativar1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });

    resize(720, 440);
    Tenta([this] { m_logica->OcultaInativos(true); });
    LarguraPelosTitulos(Grade);
    Grade->setColumnWidth(0, qMax(Grade->columnWidth(0), 260));
}

void TFrmCadCaixas::ChkOcultarClick()
{
    Grade->ConfirmaEdicao();
    if (m_logica->Cadastro().Pendente()) {
        bool ok = false;
        Tenta([&] { ok = m_logica->Cadastro().Salva(); });
        if (!ok) {
            ChkOcultar->setChecked(m_logica->OcultandoInativos());
            FocaRecusa();
            return;
        }
    }
    Tenta([this] { m_logica->OcultaInativos(ChkOcultar->isChecked()); });
}

void TFrmCadCaixas::PopupMenu1Popup()
{
    const TCadCaixas::TMenu m = m_logica->Menu();
    Fecharcaixa1->setEnabled(m.bFechar);
    Marcarcomoinativo1->setEnabled(m.bInativo);
    Reativar1->setEnabled(m.bReativar);
}

void TFrmCadCaixas::Fecharcaixa1Click()
{
    Grade->ConfirmaEdicao();
    int dia = -1;
    const int cxa = m_logica->Cadastro().Chave();
    Tenta([&] { dia = m_logica->FecharForcado(); });
    if (dia < 0)
        return;
    if (dia > 0) {
        Janelas::AbreModalEsmaecido(QStringLiteral("TFrmNovoFechaCaixa"), m_p, this, {{"iCodDiaCxa", dia}, {"iCodCxa", cxa}});
    } else if (Janelas::AbreModalEsmaecido(QStringLiteral("TFrmFechamento"), m_p, this, {{"iCodCxa", cxa}}) == QDialog::Accepted) {
        // An open register without an open day has nothing for the day's closing: the older
        // tables' forced close counts and closes it.
        m_p.Mensagens().Aviso(s("Caixa foi fechado com sucesso."), kAviso);
    }
    Tenta([this] { m_logica->Cadastro().Abre(); });
}

void TFrmCadCaixas::Marcarcomoinativo1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->MarcarInativo(); });
}

void TFrmCadCaixas::Reativar1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Reativar(); });
}
