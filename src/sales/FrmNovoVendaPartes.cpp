// Supplies, stock-room requests and item detail; the sale's customer, seller, representative and
// deliverer; discounts and commissions. The rules are the plain classes' (TInsumosVenda,
// TSolicitacoesVenda, TPartesVenda, TDescontoVenda, TComissoesVenda); this file wires them to the
// window's controls.
#include "sales/FrmNovoVenda.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "sales/ComissoesVenda.h"
#include "sales/DescontoVenda.h"
#include "sales/InsumosVenda.h"
#include "sales/PartesVenda.h"
#include "sales/SolicitacoesVenda.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"

#include <QAction>
#include <QSqlQuery>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <optional>

namespace {

// Where a row of the commission grid comes from: its key and, for a line's row, the line.
constexpr int kChaveFrmNovoVendaPartes = Qt::UserRole;
constexpr int kLinhaFrmNovoVendaPartes = Qt::UserRole + 1;
constexpr int kCodigoFrmNovoVendaPartes = Qt::UserRole + 2;

QTableWidgetItem* celulaFrmNovoVendaPartes(const QString& texto)
{
    auto* it = new QTableWidgetItem(texto);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    return it;
}

// The row of the commission grid as the database holds it now.
std::optional<TComissoesVenda::TComissao> comissaoFrmNovoVendaPartes(TComissoesVenda& c, QTableWidget* grade)
{
    const int l = grade->currentRow();
    QTableWidgetItem* it = l >= 0 ? grade->item(l, 0) : nullptr;
    if (!it)
        return std::nullopt;
    const int chave = it->data(kChaveFrmNovoVendaPartes).toInt();
    const int linha = it->data(kLinhaFrmNovoVendaPartes).toInt();
    const auto lista = linha > 0 ? c.DaLinha(linha) : c.Gerais();
    for (const auto& x : lista)
        if (x.iCodCms == chave)
            return x;
    return std::nullopt;
}

} // namespace

// ---- grids shown with the sale -------------------------------------------------------------------

void TFrmNovoVenda::CarregaPartes()
{
    if (GrdInsumos->actions().isEmpty()) {
        // The supply grid's menu, made with the first sale shown.
        GrdInsumos->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto insumoAtual = [this] {
            const int l = GrdInsumos->currentRow();
            QTableWidgetItem* it = l >= 0 ? GrdInsumos->item(l, 0) : nullptr;
            return it ? it->data(Qt::UserRole).toInt() : -1;
        };
        auto* alteraQtd = new QAction(QStringLiteral("Alterar Quantidade"), GrdInsumos);
        alteraQtd->setObjectName(QStringLiteral("ActAlterarQtdInsumo"));
        connect(alteraQtd, &QAction::triggered, this, [this, insumoAtual] {
            TInsumosVenda(m_p, m_venda).AlterarQuantidade(insumoAtual());
            Mostra();
        });
        auto* alteraValor = new QAction(s("Alterar Valor unitário"), GrdInsumos);
        alteraValor->setObjectName(QStringLiteral("ActAlterarValorInsumo"));
        connect(alteraValor, &QAction::triggered, this, [this, insumoAtual] {
            TInsumosVenda(m_p, m_venda).AlterarValorUnitario(insumoAtual());
            Mostra();
        });
        auto* apaga = new QAction(QStringLiteral("Apagar Insumo"), GrdInsumos);
        apaga->setObjectName(QStringLiteral("ActApagarInsumo"));
        connect(apaga, &QAction::triggered, this, [this, insumoAtual] {
            TInsumosVenda(m_p, m_venda).Apaga(insumoAtual());
            Mostra();
        });
        GrdInsumos->addActions({alteraQtd, alteraValor, apaga});
        bAltQtdInsumo = m_p.TemAutorizacaoAcesso(240);
        bAltValorInsumo = m_p.TemAutorizacaoAcesso(239);
        connect(GrdInsumos, &QTableWidget::cellChanged, this, &TFrmNovoVenda::GrdInsumosEditada);
    }
    TInsumosVenda ins(m_p, m_venda);
    ins.Abre();
    {
        const QSignalBlocker quieto(GrdInsumos);
        GrdInsumos->setRowCount(static_cast<int>(ins.Linhas().size()));
        for (int i = 0; i < ins.Linhas().size(); ++i) {
            const auto& x = ins.Linhas()[i];
            auto* q = celulaFrmNovoVendaPartes(Texto::FormatFloat(QStringLiteral("#0.00#"), x.dQtd));
            q->setData(Qt::UserRole, x.iCod);
            if (bAltQtdInsumo)
                q->setFlags(q->flags() | Qt::ItemIsEditable);
            GrdInsumos->setItem(i, 0, q);
            GrdInsumos->setItem(i, 1, celulaFrmNovoVendaPartes(x.sUnid));
            GrdInsumos->setItem(i, 2, celulaFrmNovoVendaPartes(x.sCodigo));
            GrdInsumos->setItem(i, 3, celulaFrmNovoVendaPartes(x.sDescr));
            auto* v = celulaFrmNovoVendaPartes(x.unit.Texto());
            if (bAltValorInsumo)
                v->setFlags(v->flags() | Qt::ItemIsEditable);
            GrdInsumos->setItem(i, 4, v);
            GrdInsumos->setItem(i, 5, celulaFrmNovoVendaPartes(x.total.Texto()));
        }
    }
    LblTotalInsumos->setText(s("Total Insumos: ") + ins.Total().Texto());

    // What customers gave back of this sale, as its returns stored it.
    QList<QVariantList> devolvidos;
    if (m_venda.TemVenda())
        TentaCadastro(m_p, [&] {
            QSqlQuery q(m_p.DBAUTO());
            q.prepare(QStringLiteral("SELECT I.CM_QTD_DEV, I.CM_UNI_DAD, I.CM_COD_PROD, I.CM_DES_PROD, I.CM_VAL_UNIT, I.CM_VAL_TOT "
                                     "FROM TAB_ITEM_DEV_PROD_CLI I JOIN TAB_DEV_PROD_CLI D ON D.CM_COD_DEV_CLI = I.CM_COD_DEV_CLI "
                                     "WHERE D.CM_TIP_ORG = 'VENDA' AND D.CM_COD_ORG = ? ORDER BY I.CM_COD_ITEM_DEV"));
            q.addBindValue(m_venda.Codigo());
            Executa(q);
            while (q.next())
                devolvidos << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)};
        });
    GrdDevolucoes->setRowCount(static_cast<int>(devolvidos.size()));
    for (int i = 0; i < devolvidos.size(); ++i) {
        const QVariantList& d = devolvidos.at(i);
        GrdDevolucoes->setItem(i, 0, celulaFrmNovoVendaPartes(Texto::FormatFloat(QStringLiteral("#0.00#"), d.at(0).toDouble())));
        for (int c = 1; c <= 3; ++c)
            GrdDevolucoes->setItem(i, c, celulaFrmNovoVendaPartes(d.at(c).toString().trimmed()));
        GrdDevolucoes->setItem(i, 4, celulaFrmNovoVendaPartes(TCentavos::DeColuna(d.at(4)).Texto()));
        GrdDevolucoes->setItem(i, 5, celulaFrmNovoVendaPartes(TCentavos::DeColuna(d.at(5)).Texto()));
    }

    TComissoesVenda com(m_p, m_venda, *m_itens);
    QList<QPair<TComissoesVenda::TComissao, QString>> linhas; // the row and, for a line's, its product code
    for (const auto& g : com.Gerais(m_bApelido))
        if (g.iCodCms > 0)
            linhas.append({g, QString()});
    for (const auto& l : com.Linhas())
        for (const auto& c : com.DaLinha(l.iCodIte))
            linhas.append({c, l.sCodigo});
    GrdComissoes->setRowCount(static_cast<int>(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& [c, codigo] = linhas[i];
        auto* tipo = celulaFrmNovoVendaPartes(codigo.isEmpty() ? TComissoesVenda::TextoTipo(c.sTipo)
                                                               : TComissoesVenda::TextoTipo(c.sTipo) + QStringLiteral(" - ") + codigo);
        tipo->setData(kChaveFrmNovoVendaPartes, c.iCodCms);
        tipo->setData(kLinhaFrmNovoVendaPartes, c.sTipo == QLatin1String("VPRO") ? c.iCodPk : -1);
        tipo->setData(kCodigoFrmNovoVendaPartes, codigo);
        GrdComissoes->setItem(i, 0, tipo);
        GrdComissoes->setItem(i, 1, celulaFrmNovoVendaPartes(c.sApelido));
        GrdComissoes->setItem(i, 2, celulaFrmNovoVendaPartes(c.perc ? Texto::FormatFloat(QStringLiteral("#0.00"), *c.perc) : QString()));
        GrdComissoes->setItem(i, 3, celulaFrmNovoVendaPartes(c.total.Texto()));
    }
    GrdComissoes->setToolTip(s("Total em comissões: ") + com.Total().Texto());
    mostraResumoComissoes();
}

void TFrmNovoVenda::VerificaDescontoSeCaiu()
{
    if (!m_venda.TemVenda()) {
        m_codVndDesconto = -1;
        return;
    }
    const TCentavos totProd = m_venda.TotProd();
    const bool caiu = m_codVndDesconto == m_venda.Codigo() && totProd < m_totProdDesconto;
    if ((caiu || m_venda.bVerificaDesconto) && m_venda.Centavos(QStringLiteral("CM_VAL_DES")).Positivo()) {
        TDescontoVenda d(m_p, m_venda, *m_itens);
        d.pai = this;
        d.Verifica();
    }
    m_venda.bVerificaDesconto = false;
    m_codVndDesconto = m_venda.Codigo();
    m_totProdDesconto = m_venda.TotProd();
}

// ---- supplies -----------------------------------------------------------------------------------

void TFrmNovoVenda::EdtPesqInsumoKeyPress()
{
    TInsumosVenda ins(m_p, m_venda);
    if (ins.Pesquisa(EdtPesqInsumo->text()) == TItensVenda::TPesquisa::Incluido)
        EdtPesqInsumo->setText(QStringLiteral("QTDE * CODIGO"));
    Mostra();
    if (!ins.sCampoFoco.isEmpty() && PgcVenda->currentWidget() == TabInsumos) {
        EdtPesqInsumo->setFocus();
        EdtPesqInsumo->selectAll();
    }
}

void TFrmNovoVenda::BtnInsumoAvulsoClick()
{
    TInsumosVenda ins(m_p, m_venda);
    m_p.AlphaBlend(this, true);
    ins.InsumoAvulso();
    m_p.AlphaBlend(this, false);
    Mostra();
}

// ---- stock-room requests and item detail ---------------------------------------------------------

namespace {

// The objects' defaults reach the object itself, so they are set up where they live.
void preparaFrmNovoVendaPartes(TSolicitacoesVenda& sol, TVenda& v, TFrmNovoVenda* janela)
{
    sol.pai = janela;
    sol.Salva = [janela, &v]() {
        janela->BtnPostClick();
        return !v.EmAndamento();
    };
}

} // namespace

void TFrmNovoVenda::ActSolicitarClick()
{
    TSolicitacoesVenda sol(m_p, m_venda, *m_itens);
    preparaFrmNovoVendaPartes(sol, m_venda, this);
    sol.Solicitar(itemAtual());
    Mostra();
}

void TFrmNovoVenda::ActEntregueClick()
{
    TSolicitacoesVenda sol(m_p, m_venda, *m_itens);
    preparaFrmNovoVendaPartes(sol, m_venda, this);
    sol.Entregar(itemAtual());
    Mostra();
}

void TFrmNovoVenda::ActDevolverClick()
{
    TSolicitacoesVenda sol(m_p, m_venda, *m_itens);
    preparaFrmNovoVendaPartes(sol, m_venda, this);
    sol.Devolver(itemAtual());
    Mostra();
}

void TFrmNovoVenda::ActApagarSolicitacaoClick()
{
    TSolicitacoesVenda sol(m_p, m_venda, *m_itens);
    preparaFrmNovoVendaPartes(sol, m_venda, this);
    sol.Apagar(itemAtual());
    Mostra();
}

void TFrmNovoVenda::ActDetalharClick()
{
    if (!m_venda.TemVenda() || m_itens->Linhas().isEmpty()) {
        m_p.Mensagens().Informacao(s("Nenhum produto na VENDA para ser detalhado."), kInformacao);
        return;
    }
    Janelas::AbreModalEsmaecido(QStringLiteral("TFrmDetProdVenda"), m_p, this, {{"iCodVnd", m_venda.Codigo()}});
    Mostra();
}

// ---- the parties ----------------------------------------------------------------------------------

namespace {

void preparaFrmNovoVendaPartes(TPartesVenda& partes, TVenda& v, TFrmNovoVenda* janela)
{
    partes.pai = janela;
    partes.Salva = [janela, &v]() {
        janela->BtnPostClick();
        return !v.EmAndamento();
    };
}

} // namespace

// A quantity or unit value typed in the supply grid is stored when the cell is left or Enter is
// pressed, under the same guards as the menu's prompts; a refused text puts the stored one back.
void TFrmNovoVenda::GrdInsumosEditada(int linha, int coluna)
{
    QTableWidgetItem* chave = GrdInsumos->item(linha, 0);
    QTableWidgetItem* it = GrdInsumos->item(linha, coluna);
    if (!chave || !it)
        return;
    const int iCod = chave->data(Qt::UserRole).toInt();
    TInsumosVenda ins(m_p, m_venda);
    if (coluna == 0 && bAltQtdInsumo) {
        ins.AlteraQuantidade(iCod, it->text());
    } else if (coluna == 4 && bAltValorInsumo) {
        double d = 0;
        if (!Texto::LeNumero(it->text().trimmed(), d))
            m_p.Mensagens().Aviso(s("Digite apenas números."), kAviso);
        else if (!TCentavos::DeReais(d).Positivo())
            m_p.Mensagens().Aviso(s("O valor de um insumo deve ser maior que zero."), kAviso);
        else
            ins.AlteraValor(iCod, TCentavos::DeReais(d));
    }
    // The grid is filled again once its own edit has ended.
    QTimer::singleShot(0, this, &TFrmNovoVenda::Mostra);
}

void TFrmNovoVenda::BtnDefinirClienteClick()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    partes.DefineCliente();
    Mostra();
}

void TFrmNovoVenda::BtnRemoverClienteClick()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    partes.RemoveCliente();
    Mostra();
    if (!partes.sCampoFoco.isEmpty()) {
        PgcVenda->setCurrentWidget(TabProdutos);
        EdtPesq->setFocus();
    }
}

void TFrmNovoVenda::BtnTransferirClienteClick()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    partes.TransfereCliente();
    Mostra();
    if (!partes.sCampoFoco.isEmpty()) {
        PgcVenda->setCurrentWidget(TabProdutos);
        EdtPesq->setFocus();
    }
}

// The seller's code + Enter; an emptied code removes the seller, or opens the picker when there is
// none.
void TFrmNovoVenda::EdtCodVendedorEnter()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    const QString t = EdtCodVendedor->text().trimmed();
    if (!t.isEmpty())
        partes.VendedorPorCodigo(t);
    else if (m_venda.Valor(QStringLiteral("CM_COD_FUN")).toInt() > 0)
        partes.RemoveVendedor();
    else
        partes.SelecionaVendedor();
    Mostra();
}

void TFrmNovoVenda::BtnSelVendedorClick()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    partes.SelecionaVendedor();
    Mostra();
}

void TFrmNovoVenda::BtnRemVendedorClick()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    partes.RemoveVendedor();
    Mostra();
}

void TFrmNovoVenda::BtnRepresentanteClick()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Selecionar representante do cliente"), this, [this] {
        TPartesVenda partes(m_p, m_venda);
        preparaFrmNovoVendaPartes(partes, m_venda, this);
        partes.SelecionaRepresentante();
        Mostra();
    });
    menu->addAction(QStringLiteral("Remover representante"), this, [this] {
        TPartesVenda partes(m_p, m_venda);
        preparaFrmNovoVendaPartes(partes, m_venda, this);
        partes.RemoveRepresentante();
        Mostra();
    });
    menu->popup(QCursor::pos());
}

void TFrmNovoVenda::BtnEntregadorClick()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Selecionar entregador"), this, [this] {
        TPartesVenda partes(m_p, m_venda);
        preparaFrmNovoVendaPartes(partes, m_venda, this);
        partes.SelecionaEntregador();
        Mostra();
    });
    menu->addAction(QStringLiteral("Remover entregador"), this, [this] {
        TPartesVenda partes(m_p, m_venda);
        preparaFrmNovoVendaPartes(partes, m_venda, this);
        partes.RemoveEntregador();
        Mostra();
    });
    menu->popup(QCursor::pos());
}

void TFrmNovoVenda::BtnTaxaEntregaClick()
{
    TPartesVenda partes(m_p, m_venda);
    preparaFrmNovoVendaPartes(partes, m_venda, this);
    partes.DefineTaxaEntrega();
    Mostra();
}

// ---- discount and commissions -----------------------------------------------------------------------

void TFrmNovoVenda::BtnDescontoClick()
{
    TDescontoVenda d(m_p, m_venda, *m_itens);
    d.pai = this;
    d.Define();
    Mostra();
}

void TFrmNovoVenda::BtnAddComissaoClick()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Produto selecionado"), this, [this] {
        TComissoesVenda c(m_p, m_venda, *m_itens);
        c.pai = this;
        // The line of the selected commission row, else the line selected among the products.
        const int l = GrdComissoes->currentRow();
        QTableWidgetItem* it = l >= 0 ? GrdComissoes->item(l, 0) : nullptr;
        const int linha = it && it->data(kLinhaFrmNovoVendaPartes).toInt() > 0 ? it->data(kLinhaFrmNovoVendaPartes).toInt() : itemAtual();
        c.AdicionaNaLinha(linha);
        Mostra();
    });
    menu->addAction(QStringLiteral("Gerente da Venda"), this, [this] {
        TComissoesVenda c(m_p, m_venda, *m_itens);
        c.pai = this;
        c.AdicionaGeral(QStringLiteral("GERV"));
        Mostra();
    });
    menu->addAction(QStringLiteral("Total da Venda"), this, [this] {
        TComissoesVenda c(m_p, m_venda, *m_itens);
        c.pai = this;
        c.AdicionaGeral(QStringLiteral("TVD"));
        Mostra();
    });
    menu->popup(QCursor::pos());
}

void TFrmNovoVenda::BtnRemComissaoClick()
{
    TComissoesVenda c(m_p, m_venda, *m_itens);
    const auto sel = comissaoFrmNovoVendaPartes(c, GrdComissoes);
    const int l = GrdComissoes->currentRow();
    QTableWidgetItem* it = l >= 0 ? GrdComissoes->item(l, 0) : nullptr;
    if (it && it->data(kLinhaFrmNovoVendaPartes).toInt() > 0)
        c.RemoveDaLinha(sel, it->data(kCodigoFrmNovoVendaPartes).toString());
    else
        c.RemoveGeral(sel);
    Mostra();
}

void TFrmNovoVenda::BtnRedefinirComissaoClick()
{
    auto redefine = [this](bool bValor) {
        TComissoesVenda c(m_p, m_venda, *m_itens);
        const auto sel = comissaoFrmNovoVendaPartes(c, GrdComissoes);
        const int l = GrdComissoes->currentRow();
        QTableWidgetItem* it = l >= 0 ? GrdComissoes->item(l, 0) : nullptr;
        const bool geral = !(it && it->data(kLinhaFrmNovoVendaPartes).toInt() > 0);
        if (bValor)
            c.RedefineValor(sel, geral);
        else
            c.RedefinePercentual(sel, geral);
        Mostra();
    };
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Percentual"), this, [redefine] { redefine(false); });
    menu->addAction(QStringLiteral("Valor"), this, [redefine] { redefine(true); });
    menu->popup(QCursor::pos());
}
