#include "finance/FrmCadBnd.h"

#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

REGISTRA_JANELA(TFrmCadBnd);

namespace {
TFrmCadastroGrade::TOpcoes opcoesBnd()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bExcluir = false; // deleting is the context menu's; "Fechar" ends the navigator
    o.bNovoNaSetaAbaixo = true;
    return o;
}
} // namespace

TFrmCadBnd::TFrmCadBnd(TDMPrincipal& principal, QWidget* parent) : TFrmCadBnd(principal, std::make_unique<TCadBnd>(principal), parent) {}

TFrmCadBnd::TFrmCadBnd(TDMPrincipal& principal, std::unique_ptr<TCadBnd> logica, QWidget* parent)
    : TFrmCadastroTransferivel(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_NOM_BND"), s("Bandeira")},
                         {QStringLiteral("CM_BND_NFCE"), s("Bandeira NFC-e")},
                         {QStringLiteral("CM_COD_CREDNC"), s("Cód. Credenciadora SAT")},
                         {QStringLiteral("CM_CNPJ_CRED"), s("CNPJ Credenciadora")}},
                        opcoesBnd(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadBnd"));
    setWindowTitle(s("CADASTRO DE BANDEIRAS"));
    auto* nfce = new TDelegadoEscolhaGrade(Grade);
    QList<TItemEscolha> itens;
    for (const auto& [codigo, texto] : TCadBnd::BandeirasNFCe())
        itens.append({codigo, texto, texto});
    nfce->DefineItens(itens);
    Grade->setItemDelegateForColumn(1, nfce);
    auto* credenciadora = new TDelegadoEscolhaGrade(Grade);
    // Picking an acquirer may bring its CNPJ along: the register's rule, not a plain cell.
    credenciadora->AoEscolher = [this](const QModelIndex& indice, const QVariant& valor) {
        if (indice.row() == Cadastro().Atual() || Cadastro().Posiciona(indice.row()))
            Tenta([&] { m_logica->DefineCredenciadora(valor.toString()); });
    };
    Grade->setItemDelegateForColumn(2, credenciadora);
    Grade->setItemDelegateForColumn(3, new TDelegadoMascaraGrade(Texto::MascaraCnpj(), &Texto::ColocaMascaraCPFCNPJ, Grade));

    BtnInstrucoes = AjudaFinanceiro::CriaBotao(m_p, this,
                                               {{s("Passo-a-passo"),
                                                 {AjudaFinanceiro::PassoAPasso(s("Cadastrar bandeiras"), 83),
                                                  AjudaFinanceiro::PassoAPasso(s("Configurar credenciadoras do SAT e NFC-e"), 245)}}});
    LinhaBotoes->addWidget(BtnInstrucoes);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Excluirbandeira1 = PopupMenu1->addAction(s("Excluir bandeira"));
    Excluirbandeira1->setObjectName(QStringLiteral("Excluirbandeira1"));
    Excluiretransferir1 = PopupMenu1->addAction(s("Excluir e transferir pagamentos para outra bandeira"));
    Excluiretransferir1->setObjectName(QStringLiteral("Excluiretransferir1"));
    connect(Excluirbandeira1, &QAction::triggered, this, &TFrmCadBnd::Excluirbandeira1Click);
    connect(Excluiretransferir1, &QAction::triggered, this, &TFrmCadBnd::Excluiretransferir1Click);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Grade->viewport()->mapToGlobal(p)); });
    resize(760, 440);
    if (Tenta([this] { m_logica->Abre(); })) {
        QList<TItemEscolha> lista;
        for (const auto& [codigo, nome] : m_logica->Credenciadoras())
            lista.append({codigo, codigo + s(" - ") + nome, codigo});
        credenciadora->DefineItens(lista);
    }
    LarguraPelosTitulos(Grade, s("Bandeira"));
}

void TFrmCadBnd::Excluirbandeira1Click()
{
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Exclui(); });
}

void TFrmCadBnd::Excluiretransferir1Click()
{
    TransfereEApaga(*m_logica, QStringLiteral("TFrmSelBnd"), "iCodBnd");
}
