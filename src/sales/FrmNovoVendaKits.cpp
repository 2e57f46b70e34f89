// Kits and situations of a sale: "Incluir &KIT" opens the kit picker with the sale's lines as its
// document (products only); the situation box stores the label chosen (TSituacoesVenda) and the
// "LOG de situações" grid shows the sale's history.
#include "sales/FrmNovoVenda.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "pickers/FrmAddKit.h"
#include "sales/SituacoesVenda.h"
#include "context/DMPrincipal.h"
#include "ui/Cadastro.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

void TFrmNovoVenda::BtnIncluirKitClick()
{
    if (!m_venda.TemVenda() || !m_venda.PodeAlterarVenda(m_venda.Codigo()) || m_venda.Corrigindo(m_venda.Codigo())) {
        Mostra();
        return;
    }
    bool temKit = false;
    TentaCadastro(m_p, [&] { temKit = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_KIT")).toInt() > 0; });
    const bool orcamento = m_venda.EhOrcamento();
    if (!temKit) {
        m_p.Mensagens().Aviso(orcamento ? s("Não existe nenhum KIT a ser incluído no ORÇAMENTO. Para criar um KIT, clique na aba: "
                                            "PRODUTOS > MONTAGEM DE KIT.")
                                        : s("Não existe nenhum KIT a ser incluído na VENDA. Para criar um KIT clique na aba: PRODUTOS > "
                                            "MONTAGEM DE KIT."),
                              QStringLiteral("Aviso"));
        return;
    }
    TFrmAddKit kit(m_p, this);
    kit.bVenda = !orcamento;
    kit.bOrcVenda = orcamento;
    // Loose products go only where the window offers them.
    kit.bPcEstq = BtnProdutoAvulso->isHidden();
    kit.Destino = m_itens.get();
    m_p.AlphaBlend(this, true);
    kit.exec();
    m_p.AlphaBlend(this, false);
    m_venda.Rele();
    Mostra();
}

void TFrmNovoVenda::CmbSituacaoChange()
{
    if (!m_venda.TemVenda())
        return;
    // The box's choice goes straight to the stored sale; typed changes of the sale are dropped.
    TentaCadastro(m_p, [&] { TSituacoesVenda(m_p, m_venda.Codigo(), m_venda.EhOrcamento()).Escolhe(CmbSituacao->currentText()); });
    m_venda.Rele();
    Mostra();
}

void TFrmNovoVenda::mostraSituacao()
{
    const QSignalBlocker bloqueio(CmbSituacao);
    CmbSituacao->clear();
    GrdLogSituacao->setRowCount(0);
    if (GrdLogSituacao->columnCount() != 4) {
        GrdLogSituacao->setColumnCount(4);
        GrdLogSituacao->setHorizontalHeaderLabels({s("Situação"), s("Usuário"), QStringLiteral("Data"), QStringLiteral("Hora")});
    }
    if (!m_venda.TemVenda())
        return;
    TSituacoesVenda sit(m_p, m_venda.Codigo(), m_venda.EhOrcamento());
    QList<QPair<QString, int>> situacoes;
    QList<TSituacoesVenda::THistorico> historico;
    TentaCadastro(m_p, [&] {
        situacoes = sit.Situacoes();
        historico = sit.Historico();
    });
    const int atual = m_venda.Valor(QStringLiteral("CM_COD_SITUACAO")).toInt();
    for (const auto& [nome, cod] : situacoes)
        CmbSituacao->addItem(nome, cod);
    CmbSituacao->setCurrentIndex(atual > 0 ? CmbSituacao->findData(atual) : -1);
    for (const auto& h : historico) {
        const int l = GrdLogSituacao->rowCount();
        GrdLogSituacao->insertRow(l);
        GrdLogSituacao->setItem(l, 0, new QTableWidgetItem(h.sSituacao));
        GrdLogSituacao->setItem(l, 1, new QTableWidgetItem(h.sUsuario));
        GrdLogSituacao->setItem(l, 2, new QTableWidgetItem(h.sData));
        GrdLogSituacao->setItem(l, 3, new QTableWidgetItem(h.sHora));
    }
}
