// Moving every use of an account to another and deleting it, on a real embedded database: every
// column that names an account is left with nothing on the old code, the engine's copy exists
// beforehand, the move is logged and ends the program; a refused statement midway, a failed copy
// or a cancelled picker changes nothing; both registers reach it.
#include "finance/CadBco.h"
#include "finance/CadBcoConta.h"
#include "finance/ContasBancarias.h"
#include "finance/FrmCadBcoConta.h"
#include "finance/FrmSelCadastro.h"

#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString u8TC(const char* t) { return QString::fromUtf8(t); }

constexpr int kVelha = 800, kNova = 801;

// The key column of a table, from the engine's catalogue.
QString chaveTC(TTesteBanco& b, const QString& tabela)
{
    return b.Valor(u8TC("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                        "RC.RDB$INDEX_NAME WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                   {tabela})
        .toString();
}

// Two accounts, and one row on the old one in every column that names an account.
void usosTC(TTesteBanco& b)
{
    b.Sql(u8TC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_SALDO_INI) VALUES (800, 'BANCO VELHO', 'VELHO', 0)"));
    b.Sql(u8TC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_SALDO_INI) VALUES (801, 'BANCO NOVO', 'NOVO', 0)"));
    int k = 9000;
    for (const auto& [tabela, coluna] : ContasBancarias::Usos()) {
        if (!b.dm->TemCampo(coluna, tabela))
            continue;
        if (tabela == u8TC("TAB_CON_FIG")) {
            b.Sql(u8TC("UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = 800"));
            continue;
        }
        b.Sql(u8TC("INSERT INTO %1 (%2, %3) VALUES (?, 800)").arg(tabela, chaveTC(b, tabela), coluna), {++k});
    }
}

int naContaTC(TTesteBanco& b, int iBco)
{
    int n = 0;
    for (const auto& [tabela, coluna] : ContasBancarias::Usos())
        if (b.dm->TemCampo(coluna, tabela))
            n += b.Valor(u8TC("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, coluna), {iBco}).toInt();
    return n;
}

int usosExistentesTC(TTesteBanco& b)
{
    int n = 0;
    for (const auto& [tabela, coluna] : ContasBancarias::Usos())
        n += b.dm->TemCampo(coluna, tabela) ? 1 : 0;
    return n;
}

bool contaExisteTC(TTesteBanco& b, int iBco)
{
    return b.Valor(u8TC("SELECT COUNT(*) FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iBco}).toInt() == 1;
}

bool vaiParaTC(TCadastro& c, int chave)
{
    for (int i = 0; i < c.QuantidadeGravada(); ++i)
        if (c.ChaveEm(i) == chave)
            return c.Posiciona(i);
    return false;
}

} // namespace

TEST(TransfereConta, EveryUseMovesTheAccountGoesAndTheProgramEnds)
{
    TTesteBanco b;
    usosTC(b);
    const int usos = usosExistentesTC(b);
    ASSERT_GE(usos, 10);
    ASSERT_EQ(naContaTC(b, kVelha), usos);
    QFile::remove(ContasBancarias::TTransfereConta::ArquivoBackup());
    TCadBcoConta r(*b.dm);
    r.Abre();
    int fins = 0;
    r.Transferencia.FimDoPrograma = [&fins] { ++fins; };
    ASSERT_TRUE(vaiParaTC(r.Cadastro(), kVelha));
    ASSERT_TRUE(r.PodeTransferir());
    EXPECT_EQ(r.TextoTransferencia(), u8TC("Transferir contas do: BANCO VELHO"));
    b.msg.respostas = {true};
    ASSERT_TRUE(r.Transfere(kNova)) << b.msg.Textos().join(u'\n').toStdString();
    EXPECT_EQ(naContaTC(b, kVelha), 0);
    EXPECT_EQ(naContaTC(b, kNova), usos);
    EXPECT_FALSE(contaExisteTC(b, kVelha));
    EXPECT_TRUE(QFile::exists(ContasBancarias::TTransfereConta::ArquivoBackup()));
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(b.msg.Textos().contains(u8TC("Confirma a exclusão do BANCO/CONTA[BANCO VELHO] e a transferência das contas para o "
                                             "BANCO/CONTA selecionado?")));
    EXPECT_EQ(b.msg.ditas.last().texto,
              u8TC("O BANCO/CONTA foi excluído e suas contas foram transferidas com sucesso!\rO programa será finalizado."));
    QSqlQuery q(b.dm->DBLOG());
    q.exec(u8TC("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO LIKE '%Transf Bco/Cta%'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// A refused statement midway, a failed copy and a declined question leave every row and the
// account as they were, and the program goes on.
TEST(TransfereConta, AFailureMidwayOrBeforeChangesNothing)
{
    TTesteBanco b;
    usosTC(b);
    const int usos = usosExistentesTC(b);
    // The settings row refuses to change: the move's last statement fails.
    b.Sql(u8TC("CREATE EXCEPTION E_TESTE_TRANSF 'recusado pelo teste'"));
    b.Sql(u8TC("CREATE TRIGGER T_TESTE_TRANSF FOR TAB_CON_FIG BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_TRANSF; END"));
    ContasBancarias::TTransfereConta t(*b.dm);
    int fins = 0;
    t.FimDoPrograma = [&fins] { ++fins; };
    EXPECT_FALSE(t.Executa(kVelha, kNova));
    EXPECT_EQ(naContaTC(b, kVelha), usos);
    EXPECT_TRUE(contaExisteTC(b, kVelha));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(u8TC("Nenhuma conta foi transferida e o BANCO/CONTA foi mantido.")));
    b.Sql(u8TC("DROP TRIGGER T_TESTE_TRANSF"));

    // The copy cannot be made: nothing is moved.
    t.FazBackup = [](const QString&, QString& erro) {
        erro = u8TC("disco cheio");
        return false;
    };
    EXPECT_FALSE(t.Executa(kVelha, kNova));
    EXPECT_EQ(naContaTC(b, kVelha), usos);
    EXPECT_TRUE(b.msg.ditas.last().texto.endsWith(u8TC("disco cheio")));
    // Not to itself, nor from the internal cash, nor to an account that is gone.
    EXPECT_FALSE(t.Executa(kVelha, kVelha));
    EXPECT_FALSE(t.Executa(1, kNova));
    EXPECT_FALSE(t.Executa(kVelha, 4242));
    EXPECT_EQ(fins, 0);

    // The question declined.
    TCadBcoConta r(*b.dm);
    r.Abre();
    r.Transferencia.FimDoPrograma = [&fins] { ++fins; };
    ASSERT_TRUE(vaiParaTC(r.Cadastro(), kVelha));
    b.msg.respostas = {false};
    EXPECT_FALSE(r.Transfere(kNova));
    EXPECT_EQ(naContaTC(b, kVelha), usos);
    EXPECT_EQ(fins, 0);
}

// What the register checks before the picker: the internal cash, an opening balance (zeroed
// first on Yes), and an account nobody uses (deleted plainly).
TEST(TransfereConta, TheRegisterChecksBeforeThePicker)
{
    TTesteBanco b;
    b.Sql(u8TC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_SALDO_INI, CM_DATA_SALDO) VALUES (800, 'BANCO VELHO', 0, '2026-01-01')"));
    b.Sql(u8TC("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_SALDO_INI) VALUES (802, 'SEM USO', 0)"));
    TCadBcoConta r(*b.dm);
    r.Abre();
    ASSERT_TRUE(vaiParaTC(r.Cadastro(), 1));
    EXPECT_FALSE(r.PodeTransferir());
    EXPECT_EQ(b.msg.ditas.last().texto, u8TC("O BANCO/CONTA CAIXA INTERNO não pode ser apagado."));
    // An opening balance: its entry is a use; declining to zero it stops.
    ASSERT_TRUE(vaiParaTC(r.Cadastro(), kVelha));
    r.Cadastro().DefineValor(u8TC("CM_SALDO_INI"), 150.0);
    ASSERT_TRUE(r.Cadastro().Salva());
    ASSERT_EQ(b.Valor(u8TC("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = 800")).toInt(), 1);
    ASSERT_TRUE(vaiParaTC(r.Cadastro(), kVelha));
    b.msg.respostas = {false};
    EXPECT_FALSE(r.PodeTransferir());
    EXPECT_EQ(b.Valor(u8TC("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = 800")).toInt(), 1);
    // Zeroed on Yes: the entry goes, and with no other use the account is deleted plainly.
    ASSERT_TRUE(vaiParaTC(r.Cadastro(), kVelha));
    b.msg.respostas = {true, true};
    EXPECT_FALSE(r.PodeTransferir());
    EXPECT_EQ(b.Valor(u8TC("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = 800")).toInt(), 0);
    EXPECT_FALSE(contaExisteTC(b, kVelha));
    EXPECT_TRUE(b.msg.Textos().contains(u8TC("Deseja apagar esse BANCO/CONTA?")));
    // The older register refuses none selected and the internal cash.
    TCadBco v(*b.dm);
    v.Cadastro().Abre();
    ASSERT_TRUE(vaiParaTC(v.Cadastro(), 1));
    EXPECT_FALSE(v.PodeTransferir());
    EXPECT_EQ(b.msg.ditas.last().texto, u8TC("Esse BANCO/CONTA não pode ser apagado."));
    EXPECT_EQ(v.TextoTransferencia().left(22), u8TC("Transferir contas do: "));
}

// From the window: the real picker cancelled changes nothing and makes no copy; chosen, the
// uses follow the account picked.
TEST(TransfereConta, FromTheWindowThroughThePicker)
{
    TTesteBanco b;
    usosTC(b);
    const int usos = usosExistentesTC(b);
    QFile::remove(ContasBancarias::TTransfereConta::ArquivoBackup());
    TFrmCadBcoConta j(*b.dm);
    int fins = 0;
    j.Logica().Transferencia.FimDoPrograma = [&fins] { ++fins; };
    j.show();
    ASSERT_TRUE(vaiParaTC(j.Cadastro(), kVelha));
    QStringList oferecidas;
    const auto noSeletor = [&oferecidas](bool bEscolhe) {
        QTimer::singleShot(0, [&oferecidas, bEscolhe] {
            auto* sel = qobject_cast<TFrmSelBcoConta*>(QApplication::activeModalWidget());
            ASSERT_NE(sel, nullptr);
            oferecidas.clear();
            for (int i = 0; i < sel->DBGrid1->model()->rowCount(); ++i)
                oferecidas << sel->DBGrid1->model()->index(i, 0).data().toString().trimmed();
            if (!bEscolhe) {
                sel->reject();
                return;
            }
            for (int i = 0; i < oferecidas.size(); ++i)
                if (oferecidas.at(i) == u8TC("BANCO NOVO"))
                    sel->DBGrid1->setCurrentIndex(sel->DBGrid1->model()->index(i, 0));
            sel->BtnSelecionarClick();
        });
    };
    noSeletor(false);
    j.BtnTransferirClick();
    EXPECT_FALSE(oferecidas.contains(u8TC("BANCO VELHO")));
    EXPECT_TRUE(oferecidas.contains(u8TC("BANCO NOVO")));
    EXPECT_EQ(naContaTC(b, kVelha), usos);
    EXPECT_FALSE(QFile::exists(ContasBancarias::TTransfereConta::ArquivoBackup()));
    ASSERT_TRUE(vaiParaTC(j.Cadastro(), kVelha));
    noSeletor(true);
    b.msg.respostas = {true};
    j.BtnTransferirClick();
    EXPECT_EQ(naContaTC(b, kNova), usos);
    EXPECT_FALSE(contaExisteTC(b, kVelha));
    EXPECT_EQ(fins, 1);
}
