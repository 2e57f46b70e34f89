// The registers of bank and cash accounts (with the opening-balance entry each save keeps), the
// older account register and the bank list, the card operators, brands and cards with their moves,
// and the pickers, on a real embedded database.
#include "database/ErroBanco.h"
#include "finance/Bco.h"
#include "finance/CadBco.h"
#include "finance/CadBcoConta.h"
#include "finance/CadBnd.h"
#include "finance/CadCard.h"
#include "finance/CadOperadora.h"
#include "finance/FrmCadBcoConta.h"
#include "finance/FrmCadCard.h"
#include "finance/SelCadastro.h"
#include "ui/Cadastro.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"

#include <QCloseEvent>
#include <QDate>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVariantMap>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

QString u8Contas(const char* t) { return QString::fromUtf8(t); }

// A database with a few accounts, operators, brands, cards and card payments.
struct TBaseContas {
    TTesteBanco b;
    TDMPrincipal& dm() { return *b.dm; }

    QVariant valor(const QString& sql, const QVariantList& params = {}) { return b.Valor(sql, params); }
    int conta(const QString& sql, const QVariantList& params = {}) { return valor(sql, params).toInt(); }
    QVariantMap linha(const QString& sql, const QVariantList& params) { return b.Linha(sql, params); }
    void sql(const QString& s, const QVariantList& params = {}) { b.Sql(s, params); }
    void conta(int cod, const char* nome, const char* antigo = nullptr)
    {
        sql(QStringLiteral("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_COD_TIP_BCO_CTA, CM_SALDO_INI, "
                           "CM_DATA_SALDO) VALUES (?, ?, ?, 1, 0, CURRENT_DATE)"),
            {cod, u8Contas(nome), antigo ? QVariant(u8Contas(antigo)) : QVariant(QMetaType::fromType<QString>())});
    }
    void operadora(int cod, const char* nome, int bco, const char* nomeBco)
    {
        sql(QStringLiteral("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO, CM_DES_BCO) VALUES (?, ?, ?, ?)"),
            {cod, u8Contas(nome), bco, u8Contas(nomeBco)});
    }
    void bandeira(int cod, const char* nome)
    {
        sql(QStringLiteral("INSERT INTO TAB_CAD_BND (CM_COD_BND, CM_NOM_BND, CM_BND_NFCE) VALUES (?, ?, '99')"), {cod, u8Contas(nome)});
    }
    void cartao(int cod, int bnd, const char* nomeBnd, const char* tipo, int ope, const char* nomeOpe, int bco)
    {
        sql(QStringLiteral("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_COD_BND, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, "
                           "CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (?, ?, ?, ?, 2.5, '30;', ?, ?, ?)"),
            {cod, bnd, u8Contas(nomeBnd), u8Contas(tipo), ope, u8Contas(nomeOpe), bco});
    }
    // A received card payment copying the card.
    void pagamento(int cod, int card)
    {
        sql(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_COD_CARD, CM_COD_BND, "
                           "CM_BND_CARD, CM_TIP_CARD, CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) "
                           "SELECT ?, 'CAR', 100, 'N', CM_COD_CARD, CM_COD_BND, CM_BND_CARD, CM_TIP_CARD, CM_COD_OPE, CM_NOM_OPE, "
                           "CM_COD_BCO FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?"),
            {cod, card});
    }
    // Accounts 2 "BANCO DO BRASIL" ("BB") and 3 "ITAU" ("A ITAU"); operators 1 "CIELO" (account 2)
    // and 2 "REDE" (account 3); brands 1 "VISA", 2 "MASTERCARD"; cards 1 VISA CRÉDITO and 2 VISA DÉBITO of
    // CIELO, 3 MASTERCARD CRÉDITO of REDE; payment 10 with card 1, 11 with card 3.
    void cenario()
    {
        b.SemBandeirasIniciais(); // the brands of this fixture only
        conta(2, "BANCO DO BRASIL", "BB");
        conta(3, "ITAU", "A ITAU"); // its older name sorts first
        operadora(1, "CIELO", 2, "BANCO DO BRASIL");
        operadora(2, "REDE", 3, "ITAU");
        bandeira(1, "VISA");
        bandeira(2, "MASTERCARD");
        cartao(1, 1, "VISA", "CRÉDITO", 1, "CIELO", 2);
        cartao(2, 1, "VISA", "DÉBITO", 1, "CIELO", 2);
        cartao(3, 2, "MASTERCARD", "CRÉDITO", 2, "REDE", 3);
        pagamento(10, 1);
        pagamento(11, 3);
    }
    QStringList ditas() const { return b.msg.Textos(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    bool disse(const QString& texto) const { return ditas().contains(texto); }
    // The register on the stored row of that key.
    static bool vaiPara(TCadastro& c, int chave)
    {
        for (int i = 0; i < c.QuantidadeGravada(); ++i)
            if (c.ChaveEm(i) == chave)
                return c.Posiciona(i);
        return false;
    }
    int logs(const QString& descricao)
    {
        QSqlQuery q(dm().DBLOG());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO = ?"));
        q.addBindValue(descricao);
        Executa(q);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

qint64 centavosContas(const QVariant& v) { return qRound64(v.toDouble() * 100.0); }

} // namespace

// ---- bank and cash accounts ----------------------------------------------------------------------

// The opening balance of an account is one finance entry that follows the account's value through
// its saves: an income of kind 9 for 150,00, the same entry turned into an outgoing of kind 10 of
// 40,00 for -40,00, and nothing for 0; "SALDO INICIAL" is its category and description.
TEST(ContasBancarias, EachSaveKeepsTheOneOpeningBalanceEntry)
{
    TBaseContas t;
    TCadBcoConta contas(t.dm());
    TCadastro& c = contas.Cadastro();
    contas.Abre();
    ASSERT_TRUE(c.Novo());
    // A new account starts on the server's date with no balance.
    EXPECT_EQ(c.Valor(QStringLiteral("CM_DATA_SALDO")).toDate(), t.dm().DataServidor());
    EXPECT_EQ(centavosContas(c.Valor(QStringLiteral("CM_SALDO_INI"))), 0);
    c.DefineValor(QStringLiteral("CM_NOME_CTA"), u8Contas("caixa econômica"));
    c.DefineValor(QStringLiteral("CM_COD_TIP_BCO_CTA"), 1);
    c.DefineValor(QStringLiteral("CM_DATA_SALDO"), QDate(2024, 2, 10));
    c.DefineValor(QStringLiteral("CM_SALDO_INI"), QStringLiteral("150,00")); // as typed in the grid
    ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    const int bco = c.UltimaChave();
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {bco}).toString(),
              u8Contas("CAIXA ECONÔMICA"));

    const struct {
        const char* caso;
        QVariant saldo;
        int tipo; // 0: no entry
        qint64 centavos;
    } passos[] = {
        {"150,00 is an income", QVariant(), 9, 15000},
        {"-40,00 turns it into an outgoing", QStringLiteral("-40,00"), 10, 4000},
        {"0 removes it", 0.0, 0, 0},
        {"a balance again makes one again", 12.34, 9, 1234},
    };
    int entrada = -1;
    for (const auto& p : passos) {
        SCOPED_TRACE(p.caso);
        if (p.saldo.isValid()) {
            ASSERT_TRUE(TBaseContas::vaiPara(c, bco));
            c.DefineValor(QStringLiteral("CM_SALDO_INI"), p.saldo);
            ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
        }
        const int n = t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {bco});
        if (p.tipo == 0) {
            EXPECT_EQ(n, 0);
            entrada = -1;
            continue;
        }
        ASSERT_EQ(n, 1);
        const QVariantMap e = t.linha(QStringLiteral("SELECT * FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {bco});
        if (entrada > 0 && p.tipo == 10)
            EXPECT_EQ(e.value(QStringLiteral("CM_COD_CONTA")).toInt(), entrada) << "the same entry changes";
        entrada = e.value(QStringLiteral("CM_COD_CONTA")).toInt();
        EXPECT_EQ(e.value(QStringLiteral("CM_COD_TIP_CTA")).toInt(), p.tipo);
        EXPECT_EQ(centavosContas(e.value(QStringLiteral("CM_VALOR"))), p.centavos);
        EXPECT_EQ(centavosContas(e.value(QStringLiteral("CM_VALOR_LAN"))), p.centavos);
        EXPECT_EQ(e.value(QStringLiteral("CM_DAT_VENC")).toDate(), QDate(2024, 2, 10));
        EXPECT_EQ(e.value(QStringLiteral("CM_STA_TUS")).toString(), QStringLiteral("PAGO"));
        EXPECT_EQ(e.value(QStringLiteral("CM_COD_BCO_CTA")).toInt(), bco);
        EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = ?"),
                          {e.value(QStringLiteral("CM_COD_CATEG_CTA"))})
                      .toString(),
                  QStringLiteral("SALDO INICIAL"));
    }
}

// The account and its opening-balance entry are stored together or not at all: an entry the
// database refuses leaves no account behind, and the typed row stays pending.
TEST(ContasBancarias, ARefusedOpeningBalanceEntryLeavesNoAccount)
{
    TBaseContas t;
    t.b.Sql(QStringLiteral("ALTER TABLE TAB_CONTAS ADD CONSTRAINT CHK_TESTE_VALOR CHECK (CM_VALOR < 1000)"));
    TCadBcoConta contas(t.dm());
    TCadastro& c = contas.Cadastro();
    contas.Abre();
    const int antes = t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO"));
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_NOME_CTA"), QStringLiteral("BANCO GRANDE"));
    c.DefineValor(QStringLiteral("CM_SALDO_INI"), 5000.0);
    EXPECT_THROW(c.Salva(), TErroBanco);
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO")), antes);
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
    EXPECT_EQ(c.Estado(), TEstadoCadastro::Inserindo);
    // A value the entry takes saves both.
    c.DefineValor(QStringLiteral("CM_SALDO_INI"), 500.0);
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO")), antes + 1);
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {c.UltimaChave()}), 1);
}

// The save's rules, each refusing with its notice and storing nothing; the internal cash keeps
// its name whatever is typed.
TEST(ContasBancarias, TheNameIsRequiredUniqueInAnyCaseAndTheInternalCashKeepsItsName)
{
    const struct {
        const char* caso;
        int chave; // 0: a new account
        const char* nome;
        const char* recusa; // empty: saved
        const char* guardado;
    } casos[] = {
        {"blank name", 0, "   ", "A descrição do BANCO/CONTA deve ser informada.", ""},
        {"the name of another in lower case", 0, "banco do brasil",
         "Já existe um BANCO/CONTA com esse \"NOME\". O sistema não permite BANCO/CONTA com nomes repetidos.", ""},
        {"renamed to the name of another", 3, "Banco do Brasil",
         "Já existe um BANCO/CONTA com esse \"NOME\". O sistema não permite BANCO/CONTA com nomes repetidos.", ""},
        {"its own name in another case", 2, "banco do brasil", "", "BANCO DO BRASIL"},
        {"the internal cash renamed", 1, "MEU CAIXA", "", "CAIXA INTERNO"},
        {"a new name in capitals", 0, "sicredi", "", "SICREDI"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TBaseContas t;
        t.cenario();
        TCadBcoConta contas(t.dm());
        TCadastro& c = contas.Cadastro();
        contas.Abre();
        if (k.chave == 0)
            ASSERT_TRUE(c.Novo());
        else
            ASSERT_TRUE(TBaseContas::vaiPara(c, k.chave));
        const int antes = t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO"));
        c.DefineValor(QStringLiteral("CM_NOME_CTA"), u8Contas(k.nome));
        const bool salvou = c.Salva();
        if (*k.recusa) {
            EXPECT_FALSE(salvou);
            EXPECT_EQ(t.ultima(), u8Contas(k.recusa));
            EXPECT_TRUE(c.Pendente());
            EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO")), antes);
            continue;
        }
        ASSERT_TRUE(salvou) << t.ditas().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {c.UltimaChave()}).toString(),
                  u8Contas(k.guardado));
    }
}

// Two stations that both checked a new name before either stored it: the database's own rule
// refuses the second with the register's notice, as the check would have.
TEST(ContasBancarias, TheDatabaseHoldsTheNameRulesOfAccountsBanksOperatorsAndBrands)
{
    enum class TRegistro { Conta, Banco, Operadora, Bandeira };
    const struct {
        const char* caso;
        TRegistro registro;
        const char* campo;
        const char* valor;
        const char* outraEstacao; // the row the other station stores meanwhile
        const char* recusa;
    } casos[] = {
        {"account, stored in lower case by the other", TRegistro::Conta, "CM_NOME_CTA", "NUBANK",
         "INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (90, 'nubank')",
         "Já existe um BANCO/CONTA com esse \"NOME\". O sistema não permite BANCO/CONTA com nomes repetidos."},
        {"bank", TRegistro::Banco, "CM_DES_BCO", "BRADESCO", "INSERT INTO TAB_BCO (CM_COD_BCO, CM_DES_BCO) VALUES (90, 'BRADESCO')",
         "Esse \"BANCO\" ja está cadastrado, utilize outra descrição. (tecle \"ESC\" para cancelar)"},
        {"operator", TRegistro::Operadora, "CM_NOM_OPE", "STONE", "INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE) VALUES (90, 'STONE')",
         "Essa operadora já foi cadastrada. O programa não permite operadoras iguais."},
        {"brand", TRegistro::Bandeira, "CM_NOM_BND", "ELO", "INSERT INTO TAB_CAD_BND (CM_COD_BND, CM_NOM_BND) VALUES (90, 'ELO')",
         "Essa BANDEIRA já está cadastrada. Utilize outra descrição."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TBaseContas t;
        t.cenario();
        std::unique_ptr<TCadBcoConta> conta;
        std::unique_ptr<TBco> banco;
        std::unique_ptr<TCadOperadora> operadora;
        std::unique_ptr<TCadBnd> bandeira;
        TCadastro* c = nullptr;
        switch (k.registro) {
        case TRegistro::Conta:
            conta = std::make_unique<TCadBcoConta>(t.dm());
            conta->Abre();
            c = &conta->Cadastro();
            break;
        case TRegistro::Banco:
            banco = std::make_unique<TBco>(t.dm());
            banco->Cadastro().Abre();
            c = &banco->Cadastro();
            break;
        case TRegistro::Operadora:
            operadora = std::make_unique<TCadOperadora>(t.dm());
            operadora->Abre();
            c = &operadora->Cadastro();
            break;
        case TRegistro::Bandeira:
            bandeira = std::make_unique<TCadBnd>(t.dm());
            bandeira->Abre();
            c = &bandeira->Cadastro();
            break;
        }
        ASSERT_TRUE(c->Novo());
        c->DefineValor(QString::fromLatin1(k.campo), QString::fromLatin1(k.valor));
        if (k.registro == TRegistro::Operadora)
            c->DefineValor(QStringLiteral("CM_DES_BCO"), QStringLiteral("ITAU"));
        const int antes = t.b.msg.ditas.size();
        c->AntesDeGravar = [&](TCadastro&) { t.b.Sql(QString::fromLatin1(k.outraEstacao)); };
        EXPECT_FALSE(c->Salva());
        EXPECT_EQ(t.b.msg.ditas.size(), antes + 1);
        EXPECT_EQ(t.ultima(), u8Contas(k.recusa));
        EXPECT_TRUE(c->Pendente());
    }
}

// "Apagar" keeps the internal cash, asks to zero an opening balance first (No leaves all as it
// was), and keeps an account that any other row names: finance entries, transfers, card
// operators and cards, received payments, the cash-bleed setting.
TEST(ContasBancarias, ApagarRefusesTheInternalCashABalanceAndAnAccountInUse)
{
    const QString emUso =
        u8Contas("Esse BANCO/CONTA está sendo utilizado, portanto não pode ser apagado. Utilize a função de transferir e apagar.");
    const struct {
        const char* caso;
        int chave;
        const char* prepara; // a use of account 4, empty for none
        double saldo;
        QList<bool> respostas;
        bool apagada;
        QString ultima;
    } casos[] = {
        {"the internal cash", 1, "", 0, {}, false, u8Contas("O BANCO/CONTA CAIXA INTERNO não pode ser apagado.")},
        {"a balance, not zeroed", 4, "", 75.0, {false}, false, u8Contas("Deseja zerar o SALDO INICIAL agora?")},
        {"a balance zeroed, then deleted", 4, "", 75.0, {true, true}, true, u8Contas("Deseja apagar esse BANCO/CONTA?")},
        {"unused, the question answered No", 4, "", 0, {false}, false, u8Contas("Deseja apagar esse BANCO/CONTA?")},
        {"a finance entry", 4,
         "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_BCO_CTA, CM_VALOR, CM_STA_TUS) VALUES (500, 4, 10, 'PAGO')", 0, {}, false,
         emUso},
        {"a transfer into it", 4, "INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST) VALUES (500, 2, 4)", 0,
         {}, false, emUso},
        {"a card operator paying into it", 4,
         "INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (500, 'GETNET', 4)", 0, {}, false, emUso},
        {"a received payment", 4, "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_BCO) VALUES (500, 'CHQ', 4)", 0, {},
         false, emUso},
        {"the cash-bleed setting", 4, "UPDATE TAB_CON_FIG SET CM_BCO_CTA_SANGRIA = 4", 0, {}, false, emUso},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TBaseContas t;
        t.cenario();
        t.conta(4, "BANCO A APAGAR");
        TFrmQuerys1 q(t.dm());
        if (k.saldo != 0) {
            t.sql(QStringLiteral("UPDATE TAB_CAD_BCO SET CM_SALDO_INI = ? WHERE CM_COD_BCO = 4"), {k.saldo});
            q.LancaSaldoInicial(4, QDateTime(QDate(2024, 1, 2), QTime()), TCentavos::DeReais(k.saldo));
        }
        if (*k.prepara)
            t.b.Sql(QString::fromLatin1(k.prepara));
        TCadBcoConta contas(t.dm());
        contas.Abre();
        ASSERT_TRUE(TBaseContas::vaiPara(contas.Cadastro(), k.chave));
        t.b.msg.respostas = k.respostas;
        EXPECT_EQ(contas.Apaga(), k.apagada);
        EXPECT_EQ(t.ultima(), k.ultima);
        const int existe = t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {k.chave});
        EXPECT_EQ(existe, k.apagada ? 0 : 1);
        // Answering No to zeroing leaves the balance and its entry as they were.
        if (k.saldo != 0 && !k.apagada) {
            EXPECT_EQ(centavosContas(t.valor(QStringLiteral("SELECT CM_SALDO_INI FROM TAB_CAD_BCO WHERE CM_COD_BCO = 4"))), 7500);
            EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = 4")), 1);
        }
        if (k.apagada)
            EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = 4")), 0);
    }
}

// The window: a row typed in the grid, saved with "Salvar", its balance shown as "#0.00" and its
// type by its description; "Transferir e Apagar" follows the list's state.
TEST(ContasBancarias, TheWindowSavesATypedRowAndShowsMoneyAndTypes)
{
    TBaseContas t;
    TFrmCadBcoConta j(t.dm());
    TModeloCadastro* m = j.Modelo;
    j.BtnNovoClick();
    j.Grade->ConfirmaEdicao(); // the name's editor, opened by "Novo", is left empty
    EXPECT_FALSE(j.BtnTransferir->isEnabled());
    const int linha = j.Cadastro().Atual();
    ASSERT_TRUE(m->setData(m->index(linha, 0), QStringLiteral("banrisul")));
    ASSERT_TRUE(m->setData(m->index(linha, 1), 2));
    ASSERT_TRUE(m->setData(m->index(linha, 6), QStringLiteral("1.234,5")));
    j.BtnSalvarClick();
    ASSERT_FALSE(j.Cadastro().Pendente()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(j.BtnTransferir->isEnabled());
    const int bco = j.Cadastro().UltimaChave();
    EXPECT_EQ(centavosContas(t.valor(QStringLiteral("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_SALDO_INI = ?"), {bco})), 123450);
    const int l = j.Cadastro().Atual();
    auto* valor = qobject_cast<TDelegadoNumeroGrade*>(j.Grade->itemDelegateForColumn(6));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->Mostra(m->index(l, 6).data(TModeloCadastro::PapelValor)), QStringLiteral("1234,50"));
    auto* tipo = qobject_cast<TDelegadoEscolhaGrade*>(j.Grade->itemDelegateForColumn(1));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->Mostra(m->index(l, 1).data(TModeloCadastro::PapelValor)), u8Contas("Poupança"));
    // "Transferir e Apagar" on an account with an opening balance asks to zero it first.
    j.BtnTransferirClick();
    EXPECT_EQ(t.ultima(), u8Contas("Deseja zerar o SALDO INICIAL agora?"));
}

// ---- the older register and the bank list --------------------------------------------------------

// The older register: the internal cash cannot be edited, the slip fee is never negative, and a
// name may not be another row's, on a new row or a renamed one; its delete keeps used accounts.
TEST(ContasBancarias, TheOlderRegisterRefusesEditsOfTheCashNegativeFeesAndRepeatedNames)
{
    const QString repetido = u8Contas("Esse BANCO/CONTA já está cadastrado. Utilize outra descrição. (tecle \"ESC\" para cancelar)");
    const struct {
        const char* caso;
        int chave; // 0: new
        const char* campo;
        QVariant valor;
        QString recusa; // empty: saved
        const char* guardado;
    } casos[] = {
        {"editing the internal cash", 1, "CM_DES_BCO", QStringLiteral("CAIXA"),
         u8Contas("O BANCO/CONTA - CAIXA INTERNO não pode ser alterado."), ""},
        {"a negative fee typed", 2, "CM_TAR_BLT", QStringLiteral("-1,50"), u8Contas("A tarifa do BOLETO não pode ser menor que zero."), ""},
        {"a blank name", 0, "CM_DES_BCO", QStringLiteral(" "), u8Contas("A descrição: BANCO/CONTA - deve ser preenchida."), ""},
        {"a new row with another's name", 0, "CM_DES_BCO", QStringLiteral("BB"), repetido, ""},
        {"renamed to another's name", 3, "CM_DES_BCO", QStringLiteral("BB"), repetido, ""},
        {"a fee of 2,50", 2, "CM_TAR_BLT", QStringLiteral("2,50"), QString(), "2.5"},
        {"kept as typed", 0, "CM_DES_BCO", QStringLiteral("Caixa da Loja"), QString(), "Caixa da Loja"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TBaseContas t;
        t.cenario();
        TCadBco r(t.dm());
        TCadastro& c = r.Cadastro();
        c.Abre();
        if (k.chave == 0)
            ASSERT_TRUE(c.Novo());
        else
            ASSERT_TRUE(TBaseContas::vaiPara(c, k.chave));
        const bool definiu = c.DefineValor(QString::fromLatin1(k.campo), k.valor);
        const bool salvou = definiu && c.Salva();
        if (!k.recusa.isEmpty()) {
            EXPECT_FALSE(salvou);
            EXPECT_EQ(t.ultima(), k.recusa);
            continue;
        }
        ASSERT_TRUE(salvou) << t.ditas().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(t.valor(QStringLiteral("SELECT %1 FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?").arg(QString::fromLatin1(k.campo)),
                          {c.UltimaChave()})
                      .toString(),
                  QString::fromLatin1(k.guardado));
    }
    // Deleting: the internal cash and a used account stay, an unused one goes at once.
    TBaseContas t;
    t.cenario();
    t.conta(5, "SEM USO", "SEM USO");
    TCadBco r(t.dm());
    r.Cadastro().Abre();
    const struct {
        int chave;
        bool apagada;
        QString ultima;
    } exclusoes[] = {
        {1, false, u8Contas("Esse BANCO/CONTA não pode ser apagado.")},
        {2, false, u8Contas("Esse BANCO/CONTA já foi utilizado, portanto, não poderá ser apagado.")},
        {5, true, u8Contas("O BANCO/CONTA foi excluído com sucesso.")},
    };
    for (const auto& e : exclusoes) {
        SCOPED_TRACE(e.chave);
        ASSERT_TRUE(TBaseContas::vaiPara(r.Cadastro(), e.chave));
        EXPECT_EQ(r.Exclui(), e.apagada);
        EXPECT_EQ(t.ultima(), e.ultima);
        EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {e.chave}), e.apagada ? 0 : 1);
    }
}

// The bank list: a bank renamed to another's name is refused as a new one with it is; deleting
// asks nothing.
TEST(ContasBancarias, TheBankListRefusesRepeatedNamesAndDeletesAtOnce)
{
    TBaseContas t;
    t.b.SemMontadorasEBancosIniciais(); // the banks of this test only
    t.sql(QStringLiteral("INSERT INTO TAB_BCO (CM_COD_BCO, CM_DES_BCO) VALUES (1, 'SANTANDER')"));
    t.sql(QStringLiteral("INSERT INTO TAB_BCO (CM_COD_BCO, CM_DES_BCO) VALUES (2, 'CAIXA')"));
    TBco r(t.dm());
    TCadastro& c = r.Cadastro();
    c.Abre();
    const QString repetido = u8Contas("Esse \"BANCO\" ja está cadastrado, utilize outra descrição. (tecle \"ESC\" para cancelar)");
    ASSERT_TRUE(TBaseContas::vaiPara(c, 2));
    c.DefineValor(QStringLiteral("CM_DES_BCO"), QStringLiteral("SANTANDER"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(t.ultima(), repetido);
    c.Cancela();
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_DES_BCO"), QStringLiteral("CAIXA"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(t.ultima(), repetido);
    c.Cancela();
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    const int perguntas = t.b.msg.ditas.size();
    EXPECT_TRUE(r.Exclui());
    EXPECT_EQ(t.b.msg.ditas.size(), perguntas + 1);
    EXPECT_EQ(t.ultima(), u8Contas("Banco excluído com sucesso."));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_BCO")), 1);
}

// ---- card operators -----------------------------------------------------------------------------

// An operator's name has a to z in capitals; its account is found by the name chosen; a confirmed
// rename reaches its cards and payments, a declined one keeps the old name; a new account reaches
// its cards.
TEST(Cartoes, AnOperatorsRenameAndAccountReachItsCardsAndPayments)
{
    TBaseContas t;
    t.cenario();
    TCadOperadora r(t.dm());
    TCadastro& c = r.Cadastro();
    r.Abre();
    EXPECT_EQ(r.Contas(), (QStringList{QStringLiteral("BANCO DO BRASIL"), QStringLiteral("CAIXA INTERNO"), QStringLiteral("ITAU")}));

    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), u8Contas("getnet ação"));
    c.DefineValor(QStringLiteral("CM_DES_BCO"), QStringLiteral("BANCO INEXISTENTE"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(t.ultima(),
              u8Contas("O BANCO/CONTA selecionado não foi encontrado no cadastro de bancos/conta, favor selecionar novamente."));
    c.DefineValor(QStringLiteral("CM_DES_BCO"), QStringLiteral("ITAU"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOM_OPE FROM TAB_CAD_OPE WHERE CM_COD_OPE = ?"), {c.UltimaChave()}).toString(),
              u8Contas("GETNET AçãO"));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT CM_COD_BCO FROM TAB_CAD_OPE WHERE CM_COD_OPE = ?"), {c.UltimaChave()}), 3);

    // An edit that takes another's name.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("rede"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(t.ultima(), u8Contas("Essa operadora ja foi cadastrada. O programa não permite operadoras iguais."));
    c.Cancela();

    // Renamed, and declined: the old name stays, the new account is taken (and reaches the cards).
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("CIELO S.A."));
    c.DefineValor(QStringLiteral("CM_DES_BCO"), QStringLiteral("ITAU"));
    t.b.msg.respostas = {false};
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOM_OPE FROM TAB_CAD_OPE WHERE CM_COD_OPE = 1")).toString(), QStringLiteral("CIELO"));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_OPE = 1 AND CM_COD_BCO = 3")), 2);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOM_OPE FROM TAB_PGT_VND WHERE CM_COD_PGT = 10")).toString(), QStringLiteral("CIELO"));

    // Renamed, and confirmed: every copy of the name follows.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("CIELO S.A."));
    t.b.msg.respostas = {true};
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOM_OPE FROM TAB_CAD_OPE WHERE CM_COD_OPE = 1")).toString(), QStringLiteral("CIELO S.A."));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_OPE = 1 AND CM_NOM_OPE = 'CIELO S.A.'")), 2);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOM_OPE FROM TAB_PGT_VND WHERE CM_COD_PGT = 10")).toString(), QStringLiteral("CIELO S.A."));
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_NOM_OPE FROM TAB_PGT_VND WHERE CM_COD_PGT = 11")).toString(), QStringLiteral("REDE"));
}

// "Transferir/Apagar Operadora": the cards and payments of the operator take the other one, with
// its name and account, and the operator goes, logged; the picker never offers it.
TEST(Cartoes, MovingAnOperatorCarriesItsCardsAndPaymentsAndDeletesIt)
{
    TBaseContas t;
    t.cenario();
    TCadOperadora r(t.dm());
    r.Abre();
    ASSERT_TRUE(TBaseContas::vaiPara(r.Cadastro(), 1));
    ASSERT_TRUE(r.PodeTransferir());
    EXPECT_EQ(r.TextoTransferencia(), u8Contas("Transferir operadora: CIELO para... (selecione abaixo)"));
    TSelCadastro sel(t.dm(), TSelCadastro::Operadora());
    sel.Abre(1);
    ASSERT_EQ(sel.Linhas(), 1);
    EXPECT_EQ(sel.Codigo(0), 2);
    ASSERT_TRUE(sel.Seleciona(0));
    ASSERT_TRUE(sel.Escolha());
    ASSERT_TRUE(r.Transfere(*sel.Escolha()));
    EXPECT_EQ(t.ultima(), u8Contas("Operadora excluída e pagamentos transferidos com sucesso!"));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OPE WHERE CM_COD_OPE = 1")), 0);
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_OPE = 2 AND CM_NOM_OPE = 'REDE' AND CM_COD_BCO = 3")), 3);
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OPE = 2 AND CM_NOM_OPE = 'REDE'")), 2);
    EXPECT_EQ(t.logs(QStringLiteral("Transf Operadora Origem:1;Destino:2")), 1);
    // Nothing to move to: the operator itself.
    ASSERT_TRUE(TBaseContas::vaiPara(r.Cadastro(), 2));
    EXPECT_FALSE(r.Transfere(2));
}

// ---- card brands --------------------------------------------------------------------------------

// A brand is saved in capitals without "-"; one that differs from another only so is refused; a
// CNPJ with a wrong check digit is refused, an empty one accepted, a right one stored as digits.
TEST(Cartoes, BrandNamesAndTheAcquirersCNPJ)
{
    const QString repetida = u8Contas("Essa BANDEIRA já está cadastrada. Utilize outra descrição.");
    const QString cnpjErrado = u8Contas("O CNPJ informado está incorreto. Dados não foram salvos.");
    const struct {
        const char* caso;
        const char* nome;
        const char* cnpj;
        QString recusa;
        const char* nomeGuardado;
        QVariant cnpjGuardado;
    } casos[] = {
        {"hyphen and case", "hiper-card", "", QString(), "HIPERCARD", QVariant()},
        {"only a hyphen apart from another", "MASTER-CARD", "", repetida, "", QVariant()},
        {"only the case apart from another", "visa", "", repetida, "", QVariant()},
        {"a wrong check digit", "ELO", "11.222.333/0001-82", cnpjErrado, "", QVariant()},
        {"too few digits", "ELO", "11.222.333", cnpjErrado, "", QVariant()},
        {"a right CNPJ through the mask", "ELO", "11.222.333/0001-81", QString(), "ELO", QStringLiteral("11222333000181")},
        {"the mask left empty", "ELO", "../-", QString(), "ELO", QVariant()},
        {"an alphanumeric CNPJ", "ELO", "12.ABC.345/01DE-35", QString(), "ELO", QStringLiteral("12ABC34501DE35")},
        {"an alphanumeric CNPJ with a wrong check digit", "ELO", "12.ABC.345/01DE-36", cnpjErrado, "", QVariant()},
        {"all zeros", "ELO", "00.000.000/0000-00", cnpjErrado, "", QVariant()},
        {"only hyphens", "--", "", u8Contas("A descrição da \"BANDEIRA\", deve ser preenchida."), "", QVariant()},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TBaseContas t;
        t.cenario();
        TCadBnd r(t.dm());
        TCadastro& c = r.Cadastro();
        r.Abre();
        ASSERT_TRUE(c.Novo());
        EXPECT_EQ(c.Valor(QStringLiteral("CM_BND_NFCE")).toString(), QStringLiteral("99"));
        c.DefineValor(QStringLiteral("CM_NOM_BND"), u8Contas(k.nome));
        if (*k.cnpj)
            c.DefineValor(QStringLiteral("CM_CNPJ_CRED"), QString::fromLatin1(k.cnpj));
        const bool salvou = c.Salva();
        if (!k.recusa.isEmpty()) {
            EXPECT_FALSE(salvou);
            EXPECT_EQ(t.ultima(), k.recusa);
            continue;
        }
        ASSERT_TRUE(salvou) << t.ditas().join(QLatin1Char('\n')).toStdString();
        const QVariantMap l =
            t.linha(QStringLiteral("SELECT CM_NOM_BND, CM_CNPJ_CRED, CM_BND_NFCE FROM TAB_CAD_BND WHERE CM_COD_BND = ?"), {c.UltimaChave()});
        EXPECT_EQ(l.value(QStringLiteral("CM_NOM_BND")).toString(), QString::fromLatin1(k.nomeGuardado));
        EXPECT_EQ(l.value(QStringLiteral("CM_CNPJ_CRED")).isNull(), k.cnpjGuardado.isNull());
        EXPECT_EQ(l.value(QStringLiteral("CM_CNPJ_CRED")).toString(), k.cnpjGuardado.toString());
        EXPECT_EQ(l.value(QStringLiteral("CM_BND_NFCE")).toString(), QStringLiteral("99"));
    }
}

// A stored brand whose acquirer is picked takes the acquirer's CNPJ when it has none; a confirmed
// rename reaches the cards and payments; a used brand is not deleted, and moving it carries its
// cards and payments to the other brand.
TEST(Cartoes, BrandAcquirerRenameDeleteAndMove)
{
    TBaseContas t;
    t.cenario();
    t.sql(QStringLiteral("INSERT INTO TAB_CREDNC_CARTAO (CM_COD_CREDNC, CM_NOME, CM_CNPJ) VALUES ('001', 'ADQUIRENTE', '11222333000181')"));
    t.bandeira(3, "SEM USO");
    TCadBnd r(t.dm());
    TCadastro& c = r.Cadastro();
    r.Abre();
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    ASSERT_TRUE(r.DefineCredenciadora(QStringLiteral("001")));
    EXPECT_EQ(c.Valor(QStringLiteral("CM_CNPJ_CRED")).toString(), QStringLiteral("11222333000181"));
    c.DefineValor(QStringLiteral("CM_NOM_BND"), QStringLiteral("VISA ELECTRON"));
    t.b.msg.respostas = {true};
    ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_BND = 1 AND CM_BND_CARD = 'VISA ELECTRON'")), 2);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_BND_CARD FROM TAB_PGT_VND WHERE CM_COD_PGT = 10")).toString(), QStringLiteral("VISA ELECTRON"));

    // Deleting.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    EXPECT_FALSE(r.Exclui());
    EXPECT_EQ(t.ultima(), u8Contas("Essa BANDEIRA já foi utilizada portanto não pode ser apagada.\rVocê pode utilizar a função de "
                                   "EXCLUIR E TRANSFERIR para outra BANDEIRA."));
    ASSERT_TRUE(TBaseContas::vaiPara(c, 3));
    EXPECT_TRUE(r.Exclui());
    EXPECT_EQ(t.ultima(), u8Contas("BANDEIRA excluída com sucesso."));

    // Moving MASTERCARD to the other brand.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 2));
    ASSERT_TRUE(r.PodeTransferir());
    ASSERT_TRUE(r.Transfere(1));
    EXPECT_EQ(t.ultima(), u8Contas("BANDEIRA excluída e pagamentos transferidos com sucesso!"));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_BND WHERE CM_COD_BND = 2")), 0);
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_BND = 1 AND CM_BND_CARD = 'VISA ELECTRON'")), 3);
    EXPECT_EQ(t.valor(QStringLiteral("SELECT CM_BND_CARD FROM TAB_PGT_VND WHERE CM_COD_PGT = 11")).toString(), QStringLiteral("VISA ELECTRON"));
    EXPECT_EQ(t.logs(QStringLiteral("Transf Bandeira Origem:2;Destino:1")), 1);
}

// ---- cards --------------------------------------------------------------------------------------

// The days and the fee of a card, by type: one number for debit and credit, two or more for
// instalments, each a whole number, a final ";" added; a fee of 0 or more.
TEST(Cartoes, CardDaysAndFeeByType)
{
    const QString parcela = u8Contas("Para cartões PARCELA preencher com pelo menos 2(dois) dias de recebimento.\rExemplo:\rPara "
                                     "recebimento da primeira parcela após 30(trinta) dias após data do pagamento e da segunda "
                                     "parcela após 30(trinta) dias da primeira parcela preencher com: 30;30;");
    const QString debito = u8Contas("Para cartões de DÉBITO preencher apenas um dia de recebimento.\rExemplo:\rPara recebimento "
                                    "1(um) dia após data do pagamento preencher com: 1;");
    const QString forma = u8Contas("Dias de recebimento preenchidos de forma incorreta, verificar.");
    const struct {
        const char* caso;
        const char* tipo;
        const char* dias;
        QVariant tarifa;
        QString recusa;
        const char* titulo;
        const char* guardado;
    } casos[] = {
        {"instalments with one number", "PARCELA", "30;", 0.0, parcela, "Informação", ""},
        {"instalments with two numbers, no final ;", "PARCELA", "30;30", 0.0, QString(), "", "30;30;"},
        {"debit with two numbers", "DÉBITO", "1;2;", 0.0, debito, "Informação", ""},
        // A Pix taken through the registered machine or institution: one day, the same day at most.
        {"a Pix", "PIX", "0", 0.0, QString(), "", "0;"},
        {"a Pix with two numbers", "PIX", "0;1;", 0.0,
         u8Contas("Para PIX preencher apenas um dia de recebimento.\rExemplo:\rPara recebimento no mesmo dia do pagamento "
                  "preencher com: 0;"),
         "Informação", ""},
        // The shop's fixed Pix code and a transfer into the entry's account: one day too.
        {"a static Pix with two numbers", "PIX ESTÁTICO", "0;1;", 0.0,
         u8Contas("Para PIX ESTÁTICO preencher apenas um dia de recebimento.\rExemplo:\rPara recebimento no mesmo dia do "
                  "pagamento preencher com: 0;"),
         "Informação", ""},
        {"a transfer", "TRANSFERÊNCIA", "0", 0.0, QString(), "", "0;"},
        {"instalments with a letter", "PARCELA", "30;3a;", 0.0, forma, "Aviso", ""},
        {"instalments with an empty piece", "PARCELA", "30;;", 0.0, forma, "Aviso", ""},
        {"blanks after a ;", "PARCELA", "30; 60", 0.0, QString(), "", "30; 60;"},
        {"a negative fee", "CRÉDITO", "30", QStringLiteral("-0,01"), u8Contas("Tarifa do cartão deve ser maior ou igual a zero."), "Aviso", ""},
        {"an empty fee", "CRÉDITO", "30", QStringLiteral(""), u8Contas("Tarifa do cartão deve ser preenchida."), "Aviso", ""},
        {"no days", "CRÉDITO", "", 1.0, TCadCard::AjudaDias(false), "Aviso", ""},
        {"a fee of 0", "CRÉDITO", " 30 ", 0.0, QString(), "", "30;"},
        {"a fee of 100 %", "CRÉDITO", "30", QStringLiteral("100"), u8Contas("Tarifa do cartão deve ser menor que 100%."), "Aviso", ""},
        {"a fee over 100 %", "CRÉDITO", "30", 150.0, u8Contas("Tarifa do cartão deve ser menor que 100%."), "Aviso", ""},
        {"a fee of 99,99 %", "CRÉDITO", "30", QStringLiteral("99,99"), QString(), "", "30;"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TBaseContas t;
        t.cenario();
        t.bandeira(3, "ELO");
        TCadCard r(t.dm());
        TCadastro& c = r.Cadastro();
        r.Abre();
        ASSERT_TRUE(c.Novo());
        EXPECT_EQ(centavosContas(c.Valor(QStringLiteral("CM_TAR_IFA"))), 0);
        c.DefineValor(QStringLiteral("CM_BND_CARD"), QStringLiteral("ELO"));
        c.DefineValor(QStringLiteral("CM_TIP_CARD"), u8Contas(k.tipo));
        c.DefineValor(QStringLiteral("CM_RCB_DIA"), QString::fromLatin1(k.dias));
        c.DefineValor(QStringLiteral("CM_TAR_IFA"), k.tarifa);
        c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("REDE"));
        const bool salvou = c.Salva();
        if (!k.recusa.isEmpty()) {
            EXPECT_FALSE(salvou);
            ASSERT_FALSE(t.b.msg.ditas.isEmpty());
            EXPECT_EQ(t.b.msg.ditas.last().texto, k.recusa);
            EXPECT_EQ(t.b.msg.ditas.last().titulo, u8Contas(k.titulo));
            continue;
        }
        ASSERT_TRUE(salvou) << t.ditas().join(QLatin1Char('\n')).toStdString();
        const QVariantMap l = t.linha(QStringLiteral("SELECT * FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?"), {c.UltimaChave()});
        EXPECT_EQ(l.value(QStringLiteral("CM_RCB_DIA")).toString(), QString::fromLatin1(k.guardado));
        // The codes come from the names: the brand, the operator and its account.
        EXPECT_EQ(l.value(QStringLiteral("CM_COD_BND")).toInt(), 3);
        EXPECT_EQ(l.value(QStringLiteral("CM_COD_OPE")).toInt(), 2);
        EXPECT_EQ(l.value(QStringLiteral("CM_COD_BCO")).toInt(), 3);
    }
}

// A new card repeating a brand with its type is refused; an edited card whose operator change is
// declined keeps the old operator and its account; a confirmed brand change reaches the card's
// payments.
TEST(Cartoes, CardsRepeatedPairsAndDeclinedOrConfirmedChanges)
{
    TBaseContas t;
    t.cenario();
    TCadCard r(t.dm());
    TCadastro& c = r.Cadastro();
    r.Abre();
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_BND_CARD"), QStringLiteral("VISA"));
    c.DefineValor(QStringLiteral("CM_TIP_CARD"), u8Contas("CRÉDITO"));
    c.DefineValor(QStringLiteral("CM_RCB_DIA"), QStringLiteral("30;"));
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("REDE"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(t.ultima(), u8Contas("Essa bandeira com esse tipo já foi cadastrada. O programa não permite BANDEIRAS + TIPO iguais."));
    c.Cancela();

    // Card 1 (VISA CRÉDITO of CIELO, account 2) to REDE, declined.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("REDE"));
    t.b.msg.respostas = {false};
    ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.ultima(), u8Contas("Ao alterar a OPERADORA do cartão essa alteração vai ocorrer em todos os locais onde esse cartão "
                                   "foi utilizado.\rDeseja alterar a OPERADORA desse cartão?"));
    QVariantMap l = t.linha(QStringLiteral("SELECT * FROM TAB_CAD_CARD WHERE CM_COD_CARD = 1"), {});
    EXPECT_EQ(l.value(QStringLiteral("CM_COD_OPE")).toInt(), 1);
    EXPECT_EQ(l.value(QStringLiteral("CM_NOM_OPE")).toString(), QStringLiteral("CIELO"));
    EXPECT_EQ(l.value(QStringLiteral("CM_COD_BCO")).toInt(), 2);

    // Card 1 to MASTERCARD DÉBITO... no: to the brand MASTERCARD, confirmed; its payment follows.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    c.DefineValor(QStringLiteral("CM_BND_CARD"), QStringLiteral("MASTERCARD"));
    c.DefineValor(QStringLiteral("CM_TIP_CARD"), u8Contas("DÉBITO"));
    c.DefineValor(QStringLiteral("CM_RCB_DIA"), QStringLiteral("1;"));
    t.b.msg.respostas = {true};
    ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    l = t.linha(QStringLiteral("SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT = 10"), {});
    EXPECT_EQ(l.value(QStringLiteral("CM_COD_BND")).toInt(), 2);
    EXPECT_EQ(l.value(QStringLiteral("CM_BND_CARD")).toString(), QStringLiteral("MASTERCARD"));
    EXPECT_EQ(l.value(QStringLiteral("CM_COD_CARD")).toInt(), 1);
}

// A card a payment uses is not deleted; moved to another card, its payments take that card's
// brand, type and operator, and it goes. Two cards alike keep the register from closing.
TEST(Cartoes, CardDeleteMoveAndTheClosingCheck)
{
    TBaseContas t;
    t.cenario();
    TCadCard r(t.dm());
    TCadastro& c = r.Cadastro();
    r.Abre();
    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    EXPECT_FALSE(r.Apaga());
    EXPECT_EQ(t.ultima(), u8Contas("Esse cartão já foi utilizado. Portanto não pode ser excluído.\rVocê pode utilizar a função: Apagar e "
                                   "Transferir para outro cartão."));
    EXPECT_EQ(r.TextoTransferencia(), u8Contas("Transferir CARTÃO: VISA para... (selecione abaixo)"));
    TSelCadastro sel(t.dm(), TSelCadastro::Cartao());
    sel.Abre(1);
    ASSERT_EQ(sel.Linhas(), 2);
    for (int i = 0; i < sel.Linhas(); ++i)
        EXPECT_NE(sel.Codigo(i), 1) << "the card moved away is not offered";
    // Declined: nothing moves.
    t.b.msg.respostas = {false};
    EXPECT_FALSE(r.Transfere(3));
    EXPECT_EQ(t.ultima(), u8Contas("Ao TRANSFERIR o cartão: VISA para: MASTERCARD\ressa alteração ocorrerá em todos os locais onde esse "
                                   "cartão foi utilizado.\rDeseja TRANSFERIR o cartão?"));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_CARD = 1")), 1);
    t.b.msg.respostas = {true};
    ASSERT_TRUE(r.Transfere(3));
    EXPECT_EQ(t.ultima(), u8Contas("CARTÃO excluído e pagamentos transferidos com sucesso!"));
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_COD_CARD = 1")), 0);
    const QVariantMap l = t.linha(QStringLiteral("SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT = 10"), {});
    EXPECT_EQ(l.value(QStringLiteral("CM_COD_CARD")).toInt(), 3);
    EXPECT_EQ(l.value(QStringLiteral("CM_BND_CARD")).toString(), QStringLiteral("MASTERCARD"));
    EXPECT_EQ(l.value(QStringLiteral("CM_COD_OPE")).toInt(), 2);
    EXPECT_EQ(l.value(QStringLiteral("CM_NOM_OPE")).toString(), QStringLiteral("REDE"));
    EXPECT_EQ(t.logs(QStringLiteral("Transf Cartao Origem:1;Destino:3")), 1);
    // An unused card goes at once.
    ASSERT_TRUE(TBaseContas::vaiPara(c, 2));
    EXPECT_TRUE(r.Apaga());
    EXPECT_EQ(t.ultima(), u8Contas("Cartão apagado."));

    // A brand move made two cards alike: the register stays open until they are moved apart.
    t.cartao(4, 1, "VISA", "CRÉDITO", 1, "CIELO", 2);
    t.cartao(5, 2, "MASTERCARD", "CRÉDITO", 2, "REDE", 3);
    r.Abre();
    EXPECT_FALSE(r.Fecha());
    EXPECT_TRUE(t.ultima().startsWith(u8Contas("Existem cartões com BANDEIRA + TIPO iguais.")));
    ASSERT_TRUE(TBaseContas::vaiPara(c, 5));
    t.b.msg.respostas = {true};
    ASSERT_TRUE(r.Transfere(3));
    EXPECT_TRUE(r.Fecha());
}

// The card window cannot be closed by the window system's close; its own "Fechar" closes it.
TEST(Cartoes, TheCardWindowClosesByItsButtonOnly)
{
    TBaseContas t;
    t.cenario();
    TFrmCadCard j(t.dm());
    j.show();
    QCloseEvent e;
    // Delivered as the window system delivers it (sendEvent would mark it as the program's own).
    QSpontaneKeyEvent::setSpontaneous(&e);
    QCoreApplication::instance()->notify(&j, &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_EQ(t.ultima(), u8Contas("Utilize o botão fechar."));
    EXPECT_TRUE(j.isVisible());
    ASSERT_NE(j.BtnFechar, nullptr);
    j.BtnFechar->click();
    EXPECT_FALSE(j.isVisible());
}

// Leaving for the operators' or the brands' register and coming back keeps the card being typed:
// a new card stays new with its values and can take the operator just registered, and an edited
// card stays in edit with what was typed.
TEST(Cartoes, TheTypedCardSurvivesTheTripToTheOtherRegisters)
{
    TBaseContas t;
    t.cenario();
    const auto substituta = [](std::function<void()> faz) {
        return [faz](TDMPrincipal&, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [faz, d] {
                faz();
                d->accept();
            });
            return d;
        };
    };
    Janelas::TRegistro operadoras{QStringLiteral("TFrmCadOperadora"),
                                  substituta([&t] { t.operadora(3, "GETNET", 2, "BANCO DO BRASIL"); })};
    Janelas::TRegistro bandeiras{QStringLiteral("TFrmCadBnd"), substituta([] {})};
    TFrmCadCard j(t.dm());
    j.show();
    TCadastro& c = j.Logica().Cadastro();
    const QString bnd = QStringLiteral("CM_BND_CARD"), tip = QStringLiteral("CM_TIP_CARD"), tar = QStringLiteral("CM_TAR_IFA");

    ASSERT_TRUE(c.Novo());
    c.DefineValor(bnd, QStringLiteral("MASTERCARD"));
    c.DefineValor(tip, u8Contas("DÉBITO"));
    c.DefineValor(tar, 1.5);
    j.BtnOperadoras->click();
    EXPECT_EQ(c.Estado(), TEstadoCadastro::Inserindo);
    EXPECT_EQ(c.Valor(bnd).toString(), QStringLiteral("MASTERCARD"));
    EXPECT_EQ(c.Valor(tip).toString(), u8Contas("DÉBITO"));
    EXPECT_EQ(centavosContas(c.Valor(tar)), 150);
    EXPECT_TRUE(j.Logica().Operadoras().contains(QStringLiteral("GETNET")));
    c.DefineValor(QStringLiteral("CM_NOM_OPE"), QStringLiteral("GETNET"));
    c.DefineValor(QStringLiteral("CM_RCB_DIA"), QStringLiteral("1"));
    ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CARD WHERE CM_BND_CARD = 'MASTERCARD' AND CM_COD_OPE = 3")), 1);

    ASSERT_TRUE(TBaseContas::vaiPara(c, 1));
    ASSERT_TRUE(c.Edita());
    c.DefineValor(tar, 3.75);
    j.BtnBandeiras->click();
    EXPECT_EQ(c.Estado(), TEstadoCadastro::Editando);
    EXPECT_EQ(c.Chave(), 1);
    EXPECT_EQ(centavosContas(c.Valor(tar)), 375);
    EXPECT_TRUE(c.Modificado());
    t.b.msg.respostas = {true};
    ASSERT_TRUE(c.Salva()) << t.ditas().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(centavosContas(t.valor(QStringLiteral("SELECT CM_TAR_IFA FROM TAB_CAD_CARD WHERE CM_COD_CARD = 1"))), 375);
}

// ---- pickers ------------------------------------------------------------------------------------

// Each picker lists its table without the row left out, in its order, and returns the row chosen
// as its choice; an empty list gets its notice (the general account picker has none).
TEST(Selecoes, ThePickersLeaveTheirRowOutAndHandTheChoiceBack)
{
    TBaseContas t;
    t.cenario();
    const struct {
        const char* caso;
        TDefSelecao def;
        int exclui;
        QList<int> chaves;
    } casos[] = {
        {"accounts by name, the internal cash left out", TSelCadastro::BcoConta(), 1, {2, 3}},
        // By the name it shows even with none left out, never by the older name it does not show.
        {"accounts by name, none left out", TSelCadastro::BcoConta(), 0, {2, 1, 3}},
        {"accounts by older name", TSelCadastro::BcoCta(), 0, {3, 2, 1}},
        {"accounts by older name, one left out", TSelCadastro::BcoCta(), 3, {2, 1}},
        {"operators", TSelCadastro::Operadora(), 2, {1}},
        {"brands", TSelCadastro::Bandeira(), 0, {2, 1}},
        {"cards by brand and type", TSelCadastro::Cartao(), 2, {3, 1}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        TSelCadastro sel(t.dm(), k.def);
        sel.Abre(k.exclui);
        QList<int> chaves;
        for (int i = 0; i < sel.Linhas(); ++i)
            chaves << sel.Codigo(i);
        EXPECT_EQ(chaves, k.chaves);
        EXPECT_FALSE(sel.Escolha());
        ASSERT_TRUE(sel.Seleciona(sel.Linhas() - 1));
        EXPECT_EQ(sel.Escolha(), k.chaves.last());
    }
    // Empty lists.
    t.b.Sql(QStringLiteral("DELETE FROM TAB_CAD_CARD"));
    TSelCadastro cartoes(t.dm(), TSelCadastro::Cartao());
    cartoes.Abre(0);
    EXPECT_FALSE(cartoes.Seleciona(-1));
    EXPECT_EQ(t.ultima(), u8Contas("Nenhum CARTÃO na grade para ser selecionada."));
    EXPECT_FALSE(cartoes.Escolha());
    const int ditas = t.b.msg.ditas.size();
    TSelCadastro contas(t.dm(), TSelCadastro::BcoConta());
    contas.Abre(0);
    EXPECT_FALSE(contas.Seleciona(-1));
    EXPECT_EQ(t.b.msg.ditas.size(), ditas);
}
