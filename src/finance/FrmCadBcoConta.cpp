/*
 * Shows the full account register: name, type, fees and opening balance in a grid, with buttons
 * for deleting and for moving an account's rows to another. The constructor lays out columns,
 * delegates and buttons first, then opens the logic and fills the type choices from it. The
 * transfer button follows the register's state through ajustaTransferir, which runs on each
 * EstadoMudou and once at the end of construction.
 */
#include "finance/FrmCadBcoConta.h"

#include "finance/AjudaFinanceiro.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Grades.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadBcoConta);

namespace {
TFrmCadastroGrade::TOpcoes opcoesBcoConta()
{
    TFrmCadastroGrade::TOpcoes o;
    o.bNovoNaSetaAbaixo = true;
    return o;
}
} // namespace

TFrmCadBcoConta::TFrmCadBcoConta(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadBcoConta(principal, std::make_unique<TCadBcoConta>(principal), parent)
{
}

// The column numbers used below are positions in this list, from 0 for the name to 6 for the
// opening value. A change of order must be carried into the header groups and the delegates.
TFrmCadBcoConta::TFrmCadBcoConta(TDMPrincipal& principal, std::unique_ptr<TCadBcoConta> logica, QWidget* parent)
    : TFrmCadastroTransferivel(principal, logica->Cadastro(),
                        {{QStringLiteral("CM_NOME_CTA"), s("Banco/Conta")},
                         {QStringLiteral("CM_COD_TIP_BCO_CTA"), s("Tipo de Banco/Conta")},
                         {QStringLiteral("CM_TAR_BLT"), s("Boleto\nBaixa manual")},
                         {QStringLiteral("CM_TAR_DOC"), s("DOC")},
                         {QStringLiteral("CM_TAR_TED"), s("TED")},
                         {QStringLiteral("CM_DATA_SALDO"), s("Data")},
                         {QStringLiteral("CM_SALDO_INI"), s("Valor")}},
                        opcoesBcoConta(), parent),
      m_logica(std::move(logica))
{
    setObjectName(QStringLiteral("FrmCadBcoConta"));
    setWindowTitle(s("CADASTRO DE BANCO/CONTA"));
    // Each group gives its first column, its width and its title: {2, 3} covers the fees in
    // columns 2 to 4, and {5, 2} covers the date and value in columns 5 and 6.
    Grade->setHorizontalHeader(new TCabecalhoGrupos({{2, 3, s("Tarifas")}, {5, 2, s("Saldo inicial")}}, Grade));
    // Starts without items, as the account types are read only after the register has opened.
    m_tipos = new TDelegadoEscolhaGrade(Grade);
    Grade->setItemDelegateForColumn(1, m_tipos);
    // The three fees and the opening value are numbers; column 5 between them is the date and gets
    // its own delegate.
    for (int c : {2, 3, 4, 6})
        Grade->setItemDelegateForColumn(c, new TDelegadoNumeroGrade(QStringLiteral("#0.00"), Grade));
    Grade->setItemDelegateForColumn(5, new TDelegadoDataGrade(Grade));

    BtnExcluir->setText(s("Apagar"));
    BtnTransferir = new QPushButton(s("Transferir e Apagar"), this);
    BtnTransferir->setObjectName(QStringLiteral("BtnTransferir"));
    BtnTransferir->setAutoDefault(false);
    BtnInstrucoes = AjudaFinanceiro::CriaBotao(
        m_p, this,
        {{s("Manual passo-a-passo"),
          {AjudaFinanceiro::PassoAPasso(s("Cadastrar Banco/Conta"), 170),
           AjudaFinanceiro::PassoAPasso(s("Definir/Cadastrar/Lançar saldo inicial de Banco/Conta"), 176),
           AjudaFinanceiro::PassoAPasso(s("Transferir movimentação de um banco/conta para outro"), 175)}},
         {QString(), {AjudaFinanceiro::GuiaDeReferencia()}}});
    // The frame's buttons in the register's order: Novo, Apagar, Transferir e Apagar, Cancelar, Salvar.
    for (QPushButton* b : {BtnNovo, BtnExcluir, BtnCancelar, BtnSalvar})
        LinhaBotoes->removeWidget(b);
    // The four frame buttons were taken out of the layout above, so inserting at 0 to 4 puts the
    // five in this order at the front of the row. Removing a widget from a layout does not delete
    // it.
    int i = 0;
    for (QPushButton* b : {BtnNovo, BtnExcluir, BtnTransferir, BtnCancelar, BtnSalvar})
        LinhaBotoes->insertWidget(i++, b);
    LinhaBotoes->addWidget(BtnInstrucoes);
    connect(BtnTransferir, &QPushButton::clicked, this, &TFrmCadBcoConta::BtnTransferirClick);
    // Connected before Abre, so state changes made while opening already reach the button.
    connect(&Cadastro(), &TCadastro::EstadoMudou, this, &TFrmCadBcoConta::ajustaTransferir);
    resize(900, 460);
    // If opening fails, the type list stays empty but the form is still completed.
    if (Tenta([this] { m_logica->Abre(); })) {
        QList<TItemEscolha> itens;
        // The code is what the column stores, and the description fills both text fields of the
        // item.
        for (const auto& [codigo, descricao] : m_logica->Tipos())
            itens.append({codigo, descricao, descricao});
        m_tipos->DefineItens(itens);
    }
    LarguraPelosTitulos(Grade, QStringLiteral("Banco/Conta"));
    // Sets the button's first state even when opening sent no EstadoMudou.
    ajustaTransferir();
}

void TFrmCadBcoConta::ajustaTransferir()
{
    // A transfer works on stored rows and ends the program, so it is not offered while the
    // register has a change pending.
    BtnTransferir->setEnabled(!Cadastro().Pendente());
}

void TFrmCadBcoConta::BtnExcluirClick()
{
    // Closes the cell edit before Apaga works on the row.
    Grade->ConfirmaEdicao();
    Tenta([this] { m_logica->Apaga(); });
}

void TFrmCadBcoConta::BtnTransferirClick()
{
    TransfereEApaga(*m_logica, QStringLiteral("TFrmSelBcoConta"), "iCodBco");
}
