// Receiving, cancelling, correcting and reopening a sale: the window's side of TRecebimentoVenda
// and TCancelamentoVenda (their menus popped up at the mouse, the sale shown again after each),
// the deposit box's images and the payments tab "Recebimentos".
#include "sales/CancelamentoVenda.h"
#include "sales/FrmNovoVenda.h"
#include "sales/RecebimentoVenda.h"

#include "core/Utf8.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <functional>

namespace {

enum ColunaRecebimentoVenda { ColTipoRecVnd, ColDataRecVnd, ColValorRecVnd, ColBomParaRecVnd, ColParcelaRecVnd, ColBaixaRecVnd,
                              ColDetalhesRecVnd, ColunasRecVnd };

// The layout under `raiz` that holds `w` (the deposit box of the totals), null when none does.
QBoxLayout* layoutComFrmNovoVendaReceber(QLayout* raiz, QWidget* w)
{
    if (!raiz)
        return nullptr;
    if (raiz->indexOf(w) >= 0)
        return qobject_cast<QBoxLayout*>(raiz);
    for (int i = 0; i < raiz->count(); ++i)
        if (QBoxLayout* l = layoutComFrmNovoVendaReceber(raiz->itemAt(i)->layout(), w))
            return l;
    return nullptr;
}

// A menu of the window popped up at the mouse, each item running its operation.
void menuFrmNovoVendaReceber(QWidget* pai, const char* sNome, const QList<std::pair<const char*, QString>>& itens,
                             const QList<std::function<void()>>& acoes, const QPoint& pos)
{
    QMenu menu(pai);
    menu.setObjectName(QString::fromLatin1(sNome));
    for (int i = 0; i < itens.size(); ++i) {
        if (itens.at(i).second.isEmpty()) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(itens.at(i).second);
        a->setObjectName(QString::fromLatin1(itens.at(i).first));
        const std::function<void()> acao = acoes.value(i);
        QObject::connect(a, &QAction::triggered, &menu, [acao] {
            if (acao)
                acao();
        });
    }
    menu.exec(pos);
}

} // namespace

// What the receiving and status actions use of this window.
static TVendaNaJanela janelaFrmNovoVendaReceber(TFrmNovoVenda& w, TVenda& v)
{
    TVendaNaJanela j;
    j.Codigo = [&v] { return v.TemVenda() ? v.Codigo() : -1; };
    j.Pendente = [&v] { return v.EmAndamento() || v.Editando(); };
    j.Salva = [&w, &v] {
        w.BtnPostClick();
        return !v.EmAndamento() && !v.Editando();
    };
    j.CancelaEmAndamento = [&w] { w.BtnCancelClick(); };
    j.Rele = [&w, &v] {
        if (v.TemVenda())
            v.Abre(v.Codigo());
        w.Mostra();
    };
    j.PodeAlterar = [&w, &v] {
        if (v.PodeAlterarVenda(v.Codigo()))
            return true;
        w.Mostra();
        return false;
    };
    j.FocaVendedor = [&w] {
        w.EdtCodVendedor->setFocus();
        w.EdtCodVendedor->selectAll();
    };
    j.pai = &w;
    return j;
}

void TFrmNovoVenda::BtnReceberClick()
{
    const QPoint pos = QCursor::pos();
    TRecebimentoVenda r(m_p, janelaFrmNovoVendaReceber(*this, m_venda));
    TRecebimentoVenda::TMenu menu = TRecebimentoVenda::TMenu::Nenhum;
    TentaCadastro(m_p, [&] { menu = r.Receber(); });
    auto executa = [this](const std::function<bool()>& f) { return [this, f] { TentaCadastro(m_p, [&] { f(); }); }; };
    if (menu == TRecebimentoVenda::TMenu::Manual)
        menuFrmNovoVendaReceber(this, "PopEnvCaixa",
                                {{"ApenasEnviar1", s("Enviar para o Caixa")},
                                 {"Faturar1", s("Faturar")},
                                 {"Enviarparacarteira1", s("Enviar para carteira")},
                                 {"Enviareabrircaixa1", s("Enviar para o caixa e abrir caixa")},
                                 {"", QString()},
                                 {"Receberumsinal1", s("Receber um sinal")}},
                                {executa([&r] { return r.EnviarAoCaixa(); }), executa([&r] { return r.Faturar(); }),
                                 executa([&r] { return r.EnviarParaCarteiraCaixa(); }),
                                 executa([&r] { return r.EnviarEAbrirCaixa(); }), {}, executa([&r] { return r.SinalManual(); })},
                                pos);
    else if (menu == TRecebimentoVenda::TMenu::Automatico)
        menuFrmNovoVendaReceber(this, "PopCaixaAuto",
                                {{"MenuItem6", s("Receber Agora")},
                                 {"MenuItem7", s("Enviar para carteira")},
                                 {"", QString()},
                                 {"MenuItem10", s("Receber um sinal")}},
                                {executa([&r] { return r.ReceberAgora(); }), executa([&r] { return r.EnviarParaCarteiraAuto(); }),
                                 {}, executa([&r] { return r.SinalAutomatico(); })},
                                pos);
    Mostra();
}

void TFrmNovoVenda::BtnCancelarVendaClick()
{
    TentaCadastro(m_p, [&] { TCancelamentoVenda(m_p, janelaFrmNovoVendaReceber(*this, m_venda)).CancelarVenda(); });
    if (isVisible())
        Mostra();
}

void TFrmNovoVenda::BtnReabrirVendaClick()
{
    BtnReabrirVenda->setFocus();
    const QPoint pos = QCursor::pos();
    TCancelamentoVenda c(m_p, janelaFrmNovoVendaReceber(*this, m_venda));
    auto executa = [this](const std::function<bool()>& f) { return [this, f] { TentaCadastro(m_p, [&] { f(); }); }; };
    TCancelamentoVenda::TReabrir r = TCancelamentoVenda::TReabrir::Nada;
    TentaCadastro(m_p, [&] { r = c.Reabrir(); });
    if (r == TCancelamentoVenda::TReabrir::Menu)
        menuFrmNovoVendaReceber(this, "PopReabrir",
                                {{"ManterpagamentoSINAL1", s("Manter recebimentos como SINAL")},
                                 {"RemoverpagamentosCorrigir1", s("Remover recebimentos (CORRIGIR)")}},
                                {executa([&c] { return c.ManterRecebimentosComoSinal(); }),
                                 executa([&c] { return c.RemoverRecebimentos(); })},
                                pos);
    Mostra();
}

void TFrmNovoVenda::BtnCorrigirClick()
{
    TentaCadastro(m_p, [&] { TCancelamentoVenda(m_p, janelaFrmNovoVendaReceber(*this, m_venda)).Corrigir(); });
    Mostra();
}

void TFrmNovoVenda::BtnConcluirCorrecaoClick()
{
    TentaCadastro(m_p, [&] { TCancelamentoVenda(m_p, janelaFrmNovoVendaReceber(*this, m_venda)).ConcluirCorrecao(); });
    Mostra();
}

void TFrmNovoVenda::BtnVisualizarFaturaClick()
{
    TentaCadastro(m_p, [&] { TRecebimentoVenda(m_p, janelaFrmNovoVendaReceber(*this, m_venda)).VisualizarFatura(); });
    Mostra();
}

void TFrmNovoVenda::ImgLocCliClick()
{
    TentaCadastro(m_p, [&] { TRecebimentoVenda(m_p, janelaFrmNovoVendaReceber(*this, m_venda)).ReceberSinal(); });
    Mostra();
}

void TFrmNovoVenda::imgEstornaSinalClick()
{
    TentaCadastro(m_p, [&] { TRecebimentoVenda(m_p, janelaFrmNovoVendaReceber(*this, m_venda)).EstornarSinal(); });
    Mostra();
}

void TFrmNovoVenda::ImgDifCardClick()
{
    const int linha = GrdRecebimentos->currentRow();
    const QTableWidgetItem* it = linha >= 0 ? GrdRecebimentos->item(linha, ColTipoRecVnd) : nullptr;
    const int pgt = it ? it->data(Qt::UserRole).toInt() : -1;
    TentaCadastro(m_p, [&] {
        TRecebimentoVenda r(m_p, janelaFrmNovoVendaReceber(*this, m_venda));
        r.AbrePagamentos();
        int i = r.Pagamentos.size() - 1;
        while (i >= 0 && r.Pagamentos.at(i).iCodPgt != pgt)
            --i;
        r.AlteraObservacao(i);
    });
    Mostra();
}

void TFrmNovoVenda::montaRecebimento()
{
    // The deposit box: its two images beside "SINAL R$:".
    ImgLocCli = new QPushButton(s("Receber um sinal"));
    ImgLocCli->setObjectName(QStringLiteral("ImgLocCli"));
    imgEstornaSinal = new QPushButton(s("Estornar sinal"));
    imgEstornaSinal->setObjectName(QStringLiteral("imgEstornaSinal"));
    for (QPushButton* b : {ImgLocCli, imgEstornaSinal})
        b->setAutoDefault(false);
    if (QBoxLayout* caixa = layoutComFrmNovoVendaReceber(layout(), EdtSinal)) {
        auto* l = new QHBoxLayout;
        l->addWidget(ImgLocCli);
        l->addWidget(imgEstornaSinal);
        caixa->addLayout(l);
    }
    connect(ImgLocCli, &QPushButton::clicked, this, &TFrmNovoVenda::ImgLocCliClick);
    connect(imgEstornaSinal, &QPushButton::clicked, this, &TFrmNovoVenda::imgEstornaSinalClick);

    // The payments tab: the invoice's payments, the note of the one selected and its image.
    GrdRecebimentos->setColumnCount(ColunasRecVnd);
    GrdRecebimentos->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Data"), QStringLiteral("Valor"),
                                                QStringLiteral("Bom para"), QStringLiteral("Parcela"), QStringLiteral("Baixa"),
                                                QStringLiteral("Detalhes")});
    GrdRecebimentos->horizontalHeader()->setStretchLastSection(true);
    GrdRecebimentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdRecebimentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LblObsPgt = new QLabel;
    LblObsPgt->setObjectName(QStringLiteral("LblObsPgt"));
    LblObsPgt->setWordWrap(true);
    ImgDifCard = new QPushButton(s("Alterar observação"));
    ImgDifCard->setObjectName(QStringLiteral("ImgDifCard"));
    ImgDifCard->setAutoDefault(false);
    if (auto* l = qobject_cast<QBoxLayout*>(TabRecebimentos->layout())) {
        l->addWidget(new QLabel(s("Observação do recebimento selecionado")));
        auto* obs = new QHBoxLayout;
        obs->addWidget(LblObsPgt, 1);
        obs->addWidget(ImgDifCard);
        l->addLayout(obs);
    }
    connect(ImgDifCard, &QPushButton::clicked, this, &TFrmNovoVenda::ImgDifCardClick);
    connect(GrdRecebimentos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int, int) {
        const QTableWidgetItem* it = linha >= 0 ? GrdRecebimentos->item(linha, ColTipoRecVnd) : nullptr;
        LblObsPgt->setText(it ? it->data(Qt::UserRole + 1).toString() : QString());
    });
    // "Baixa" ticked or unticked: the settled flag by its rules, then the sale shown again.
    connect(GrdRecebimentos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_carregandoGrade || !it || it->column() != ColBaixaRecVnd)
            return;
        const QTableWidgetItem* tipo = GrdRecebimentos->item(it->row(), ColTipoRecVnd);
        const int pgt = tipo ? tipo->data(Qt::UserRole).toInt() : -1;
        const bool bBaixa = it->checkState() == Qt::Checked;
        // Worked after the click's own handling, since showing the sale again rebuilds the grid.
        QMetaObject::invokeMethod(
            this,
            [this, pgt, bBaixa] {
                TentaCadastro(m_p, [&] {
                    TRecebimentoVenda r(m_p, janelaFrmNovoVendaReceber(*this, m_venda));
                    r.AbrePagamentos();
                    for (int i = 0; i < r.Pagamentos.size(); ++i)
                        if (r.Pagamentos.at(i).iCodPgt == pgt)
                            r.AlteraBaixa(i, bBaixa);
                });
                // Shown again whatever happened: a refused mark comes back as stored.
                Mostra();
            },
            Qt::QueuedConnection);
    });
}

void TFrmNovoVenda::mostraRecebimentos()
{
    if (!GrdRecebimentos || GrdRecebimentos->columnCount() != ColunasRecVnd)
        return;
    const bool carregando = m_carregandoGrade;
    m_carregandoGrade = true;
    const QSignalBlocker bloqueio(GrdRecebimentos);
    TRecebimentoVenda r(m_p, janelaFrmNovoVendaReceber(*this, m_venda));
    TentaCadastro(m_p, [&] { r.AbrePagamentos(); });
    GrdRecebimentos->setRowCount(r.Pagamentos.size());
    for (int i = 0; i < r.Pagamentos.size(); ++i) {
        const TPagamentoFatura& p = r.Pagamentos.at(i);
        auto cel = [&](int c, const QString& t) {
            auto* it = new QTableWidgetItem(t);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            GrdRecebimentos->setItem(i, c, it);
            return it;
        };
        QTableWidgetItem* tipo = cel(ColTipoRecVnd, TRecebimentoVenda::TipoPgt(p));
        tipo->setData(Qt::UserRole, p.iCodPgt);
        tipo->setData(Qt::UserRole + 1, p.sObs);
        cel(ColDataRecVnd, TRecebimentoVenda::Data(p));
        cel(ColValorRecVnd, p.iValor.Texto());
        cel(ColBomParaRecVnd, p.bomPara.isValid() ? p.bomPara.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        cel(ColParcelaRecVnd, p.sParcela);
        QTableWidgetItem* baixa = cel(ColBaixaRecVnd, QString());
        baixa->setFlags((baixa->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        baixa->setCheckState(p.bBaixa ? Qt::Checked : Qt::Unchecked);
        cel(ColDetalhesRecVnd, TRecebimentoVenda::Detalhes(p));
    }
    const int linha = GrdRecebimentos->currentRow();
    const QTableWidgetItem* it = linha >= 0 ? GrdRecebimentos->item(linha, ColTipoRecVnd) : nullptr;
    LblObsPgt->setText(it ? it->data(Qt::UserRole + 1).toString() : QString());
    m_carregandoGrade = carregando;
}
