#include "sales/FrmDevProdCli.h"
#include "sales/DevolucaoSaidas.h"

#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "context/Manual.h"
#include "ui/Controles.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDevProdCli);

namespace {

QGroupBox* grupoFrmDevProdCli(QWidget* pai, const char* nome, const QString& sTitulo, QWidget* conteudo)
{
    auto* g = new QGroupBox(sTitulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    (new QVBoxLayout(g))->addWidget(conteudo);
    return g;
}

void linhaFrmDevProdCli(QTableWidget* grade, int r, const QStringList& textos)
{
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        if (c == 0 || c >= 4)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(r, c, item);
    }
}

// Opens a page of the maker's online help, or tells why not.
void ajudaFrmDevProdCli(TDMPrincipal& p, const QUrl& url, const QString& sFalha)
{
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        p.Mensagens().Aviso(sFalha, kAviso);
}

QString qtdFrmDevProdCli(double d) { return Texto::FormatFloat(QStringLiteral("#,##0.00#"), d); }

} // namespace

TFrmDevProdCli::TFrmDevProdCli(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmDevProdCli"));
    setWindowTitle(s("DEVOLUÇÕES E CANCELAMENTOS"));
    m_logica.pai = this;

    GrpOrigem = cria<QGroupBox>(this, "GrpOrigem");
    GrpOrigem->setTitle(s("SELECIONE A ORIGEM"));
    LblNumero = cria<QLabel>(GrpOrigem, "LblNumero");
    LblTipo = cria<QLabel>(GrpOrigem, "LblTipo");
    LblCliente = cria<QLabel>(GrpOrigem, "LblCliente");
    LblData = cria<QLabel>(GrpOrigem, "LblData");
    LblSituacao = cria<QLabel>(GrpOrigem, "LblSituacao");
    ImgPesqSaiProd = CriaBotao(GrpOrigem, "ImgPesqSaiProd", s("Selecionar origem..."));
    ImgPesqSaiProd->setToolTip(s("Selecionar a origem"));
    auto* lo = new QGridLayout(GrpOrigem);
    const QString titulos[] = {s("Número"), s("Tipo"), s("Cliente"), s("Data"), s("Situação atual")};
    QLabel* valores[] = {LblNumero, LblTipo, LblCliente, LblData, LblSituacao};
    for (int i = 0; i < 5; ++i) {
        lo->addWidget(new QLabel(titulos[i], GrpOrigem), 0, i);
        lo->addWidget(valores[i], 1, i);
    }
    lo->setColumnStretch(2, 1);
    lo->addWidget(ImgPesqSaiProd, 0, 5, 2, 1);

    GrdOrigem = CriaGradeLeitura(this, "GrdOrigem", {s("Qtd."), s("Un."), s("Código"), s("Descrição"), s("Unitário"), s("Total"),
                                                     s("Desconto"), s("Líquido")});
    GrdOrigem->setColumnWidth(3, 260);
    GrdItemDev = CriaGradeLeitura(this, "GrdItemDev",
                                  {s("Qtd."), s("Un."), s("Código"), s("Descrição"), s("Unitário"), s("Total")});
    GrdItemDev->setColumnWidth(3, 220);
    GrdTroca = CriaGradeLeitura(this, "GrdTroca", {s("Qtd."), s("Un."), s("Código"), s("Descrição"), s("Unitário"), s("Total")});
    GrdTroca->setColumnWidth(3, 220);

    btnCancelarVNDOS = CriaBotao(this, "btnCancelarVNDOS", s("Devolver todos"));
    btnIncluirProd = CriaBotao(this, "btnIncluirProd", s("Devolver selecionado"));
    btnTrocaItem = CriaBotao(this, "btnTrocaItem", s("Trocar por..."));
    PopTroca = new QMenu(this);
    PopTroca->setObjectName(QStringLiteral("PopTroca"));
    QAction* cad = PopTroca->addAction(s("Produto cadastrado"));
    cad->setObjectName(QStringLiteral("ProdutoCadastrado"));
    QAction* avu = PopTroca->addAction(s("Produto Avulso"));
    avu->setObjectName(QStringLiteral("ProdutoAvulso"));
    btnRemover = CriaBotao(this, "btnRemover", s("Remover  item"));
    BtnConcluir = CriaBotao(this, "BtnConcluir", s("Concluir"));
    BtnCancelar = CriaBotao(this, "BtnCancelar", s("Cancelar"));
    btnVideoAula = CriaBotao(this, "btnVideoAula", s("?"));
    btnVideoAula->setToolTip(s("Instruções"));
    auto* ajuda = new QMenu(btnVideoAula);
    ajuda->setObjectName(QStringLiteral("PopAjuda"));
    QMenu* passos = ajuda->addMenu(s("Manual passo-a-passo"));
    const QString sFalhaManual = s("Não foi possível abrir o manual passo-a-passo.");
    passos->addAction(s("Cancelar/devolver uma Ordem de Serviço"), this,
                      [this, sFalhaManual] { ajudaFrmDevProdCli(m_p, Manual::Pagina(47), sFalhaManual); });
    passos->addAction(s("Cancelar/devolver uma Venda"), this,
                      [this, sFalhaManual] { ajudaFrmDevProdCli(m_p, Manual::Pagina(48), sFalhaManual); });
    ajuda->addAction(s("Guia de referência"), this, [this] {
        ajudaFrmDevProdCli(m_p, Manual::GuiaReferencia(), s("Não foi possível abrir o browser(navegador) para assistir a videoaula."));
    });
    btnVideoAula->setMenu(ajuda);

    auto* acoes = new QHBoxLayout;
    for (QPushButton* b : {btnCancelarVNDOS, btnIncluirProd, btnTrocaItem})
        acoes->addWidget(b);
    acoes->addStretch();
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(grupoFrmDevProdCli(this, "GrpItemDev", s("ITENS DEVOLVIDOS"), GrdItemDev), 1);
    baixo->addWidget(grupoFrmDevProdCli(this, "GrpTroca", s("PRODUTOS INCLUÍDOS"), GrdTroca), 1);
    auto* fim = new QHBoxLayout;
    fim->addWidget(btnRemover);
    fim->addWidget(btnVideoAula);
    fim->addStretch();
    fim->addWidget(BtnConcluir);
    fim->addWidget(BtnCancelar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GrpOrigem);
    lay->addWidget(grupoFrmDevProdCli(this, "GrpProdOrigem", s("ITENS NA ORIGEM"), GrdOrigem), 1);
    lay->addLayout(acoes);
    lay->addLayout(baixo, 1);
    lay->addLayout(fim);
    resize(1000, 680);

    connect(ImgPesqSaiProd, &QPushButton::clicked, this, &TFrmDevProdCli::ImgPesqSaiProdClick);
    connect(btnCancelarVNDOS, &QPushButton::clicked, this, &TFrmDevProdCli::btnCancelarVNDOSClick);
    connect(btnIncluirProd, &QPushButton::clicked, this, &TFrmDevProdCli::btnIncluirProdClick);
    connect(btnTrocaItem, &QPushButton::clicked, this, [this] {
        if (!temOrigem(s("É necessário selecionar uma origem. Deseja selecionar agora?")))
            return;
        const int r = GrdOrigem->currentRow();
        if (r >= 0 && r < m_logica.LinhasOrigem.size() && m_logica.LinhasOrigem[r].sTipoItem == Devolucao::kServico) {
            m_p.Mensagens().Aviso(s("Não é possível trocar serviços."), kAviso);
            return;
        }
        PopTroca->popup(QCursor::pos());
    });
    connect(cad, &QAction::triggered, this, &TFrmDevProdCli::ProdutoCadastradoClick);
    connect(avu, &QAction::triggered, this, &TFrmDevProdCli::ProdutoAvulsoClick);
    connect(btnRemover, &QPushButton::clicked, this, &TFrmDevProdCli::btnRemoverClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmDevProdCli::BtnConcluirClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmDevProdCli::BtnCancelarClick);
    m_p.LigaPrevineFormHide(this);
}

void TFrmDevProdCli::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    // After the show, so that a conclusion at once has a window over which its dialogs open.
    QTimer::singleShot(0, this, &TFrmDevProdCli::FormShow);
}

void TFrmDevProdCli::CtrlBotoes(const QString& sTipo)
{
    const bool bAtiva = sTipo == QLatin1String("Ativa");
    for (QPushButton* b : {btnCancelarVNDOS, btnIncluirProd, btnTrocaItem, btnRemover, BtnConcluir, ImgPesqSaiProd})
        b->setEnabled(bAtiva || b == ImgPesqSaiProd);
    BtnCancelar->setEnabled(true);
}

void TFrmDevProdCli::FormShow()
{
    bool bOk = false;
    if (iCodDev <= 0) {
        bOk = TentaCadastro(m_p, [this] { m_logica.Novo(); });
        if (!bOk) {
            reject();
            return;
        }
        iCodDev = m_logica.iCodDev;
        CtrlBotoes(QStringLiteral("Desativar"));
        mostra();
        return;
    }
    bool bAchou = false;
    TentaCadastro(m_p, [&] { bAchou = m_logica.Abre(iCodDev); });
    if (!bAchou) {
        m_p.Mensagens().Aviso(s("A devolução não foi encontrada."), kAviso);
        reject();
        return;
    }
    CtrlBotoes(QStringLiteral("Ativa"));
    mostra();
    if (m_logica.sStatus == Codigo(TStatusDevolucao::Pagamento))
        fim(m_logica.Concluir());
}

void TFrmDevProdCli::mostra()
{
    const TOrigemDev& o = m_logica.Origem;
    LblNumero->setText(o.bExiste ? QString::number(o.iNumero) : QString());
    LblTipo->setText(o.sTipo);
    LblCliente->setText(o.sCliente);
    LblData->setText(o.data.toString(QStringLiteral("dd/MM/yyyy")));
    LblSituacao->setText(o.sStatus);
    if (o.bExiste)
        btnCancelarVNDOS->setText(o.sTipo == Devolucao::kVenda ? s("Cancelar Venda") : s("Cancelar OS"));
    const int atual = GrdOrigem->currentRow();
    GrdOrigem->setRowCount(0);
    GrdOrigem->setRowCount(static_cast<int>(m_logica.LinhasOrigem.size()));
    for (int r = 0; r < m_logica.LinhasOrigem.size(); ++r) {
        const TLinhaOrigemDev& l = m_logica.LinhasOrigem[r];
        linhaFrmDevProdCli(GrdOrigem, r, {qtdFrmDevProdCli(l.dQtd), l.sUnidade, l.sCodigo, l.sDescricao, l.iValUnit.Texto(),
                                          l.iTotal.Texto(), l.Desconto().Texto(), l.iLiquido.Texto()});
    }
    if (GrdOrigem->rowCount() > 0)
        GrdOrigem->setCurrentCell(qBound(0, atual, GrdOrigem->rowCount() - 1), 0);
    GrdItemDev->setRowCount(0);
    GrdItemDev->setRowCount(static_cast<int>(m_logica.Linhas.size()));
    for (int r = 0; r < m_logica.Linhas.size(); ++r) {
        const TLinhaDev& l = m_logica.Linhas[r];
        linhaFrmDevProdCli(GrdItemDev, r, {qtdFrmDevProdCli(l.dQtd), l.sUnidade, l.sCodigo, l.sDescricao, l.iValUnit.Texto(),
                                           l.iValTot.Texto()});
    }
    if (GrdItemDev->rowCount() > 0)
        GrdItemDev->setCurrentCell(0, 0);
    GrdTroca->setRowCount(0);
    GrdTroca->setRowCount(static_cast<int>(m_logica.Trocas.size()));
    for (int r = 0; r < m_logica.Trocas.size(); ++r) {
        const TItemTrocaDev& l = m_logica.Trocas[r];
        linhaFrmDevProdCli(GrdTroca, r, {qtdFrmDevProdCli(l.dQtd), l.sUnidade, l.sCodigo, l.sDescricao, l.iValUnit.Texto(),
                                         l.iValTot.Texto()});
    }
}

bool TFrmDevProdCli::temOrigem(const QString& sPergunta)
{
    if (m_logica.TemOrigem())
        return true;
    if (m_p.Mensagens().Pergunta(sPergunta, kPergunta))
        ImgPesqSaiProdClick();
    return false;
}

void TFrmDevProdCli::ImgPesqSaiProdClick()
{
    IMensagens& msg = m_p.Mensagens();
    if (!m_logica.Linhas.isEmpty()) {
        if (msg.Pergunta(s("Já foram incluídos ITENS na devolução. Para alterar a origem é necessário cancelar a devolução.\r"
                           "Deseja cancelar agora?"),
                         kPergunta)
            && m_logica.Cancelar(false))
            reject();
        return;
    }
    const std::optional<TOrigemDevolucao> origem = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelSaidaProd"), m_p, this).Escolha<TOrigemDevolucao>();
    if (!origem || origem->iNumero <= 0) {
        msg.Aviso(s("Não foi selecionada uma origem."), kAviso);
        return;
    }
    bool bOk = false;
    TentaCadastro(m_p, [&] { bOk = m_logica.DefineOrigem(origem->sTipo, origem->iNumero); });
    if (bOk)
        CtrlBotoes(QStringLiteral("Ativa"));
    mostra();
}

void TFrmDevProdCli::btnCancelarVNDOSClick()
{
    if (!temOrigem(s("Necessário selecionar uma origem. Deseja selecionar agora?")))
        return;
    const bool bFeito = m_logica.DevolverTodos();
    mostra();
    if (bFeito)
        fim(m_logica.sStatus == Codigo(TStatusDevolucao::Concluida) ? TDevolucao::TFim::Concluida
            : m_logica.sStatus == Codigo(TStatusDevolucao::Pagamento) ? TDevolucao::TFim::Pagamento
                                                                       : TDevolucao::TFim::Nada);
}

void TFrmDevProdCli::btnIncluirProdClick()
{
    if (!temOrigem(s("É necessário selecionar uma origem. Deseja selecionar agora?")))
        return;
    m_logica.DevolverSelecionado(GrdOrigem->currentRow());
    mostra();
}

void TFrmDevProdCli::ProdutoCadastradoClick()
{
    if (!temOrigem(s("Necessário selecionar uma origem. Deseja selecionar agora?")))
        return;
    m_logica.TrocarCadastrado(GrdOrigem->currentRow());
    mostra();
}

void TFrmDevProdCli::ProdutoAvulsoClick()
{
    if (!temOrigem(s("Necessário selecionar uma origem. Deseja selecionar agora?")))
        return;
    m_logica.TrocarAvulso(GrdOrigem->currentRow());
    mostra();
}

void TFrmDevProdCli::btnRemoverClick()
{
    m_logica.RemoverItem(GrdItemDev->currentRow());
    mostra();
}

void TFrmDevProdCli::BtnConcluirClick() { fim(m_logica.Concluir()); }

void TFrmDevProdCli::fim(TDevolucao::TFim f)
{
    mostra();
    if (f == TDevolucao::TFim::Nada)
        return;
    // Concluded, or left in payment: the window's work is over either way.
    if (m_logica.bReabre)
        QTimer::singleShot(0, this, &QDialog::accept);
    else
        accept();
}

void TFrmDevProdCli::BtnCancelarClick()
{
    if (!m_logica.Aberta()) {
        reject();
        return;
    }
    if (m_logica.Cancelar())
        reject();
}
