#pragma once
// Rows the order-table tests write themselves: orders, product and service lines, staff
// percentages, and a reader that gives query results as comparable text.
#include "orders/AbaPecasOs.h"
#include "orders/FrmOs.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QDialog>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTableView>
#include <QTabWidget>
#include <QTimer>
#include <QVariantMap>

#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace BaseOs {

// Runs a statement with positional values; throws with the engine's text when it fails.
inline QSqlQuery Executa(TTesteBanco& b, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(b.dm->DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    return q;
}

// Each row as its columns joined by "|": null as "-", decimals with two places.
inline QStringList Linhas(TTesteBanco& b, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q = Executa(b, sql, valores);
    QStringList linhas;
    while (q.next()) {
        QStringList colunas;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                colunas << s("-");
            else if (v.typeId() == QMetaType::Double)
                colunas << QString::number(v.toDouble(), 'f', 2);
            else
                colunas << v.toString().trimmed();
        }
        linhas << colunas.join(QLatin1Char('|'));
    }
    return linhas;
}

inline int Conta(TTesteBanco& b, const QString& sql, const QVariantList& valores = {})
{
    const QStringList l = Linhas(b, sql, valores);
    return l.isEmpty() ? 0 : l.first().toInt();
}

// An order with its totals (products, services, product and service discounts, general
// discount); CM_VAL_TOT follows the order window's rule.
inline void Os(TTesteBanco& b, int cod, const QString& status = s("EM ABERTO"), double pecas = 0, double servicos = 0,
               double desPc = 0, double desSv = 0, double desconto = 0, const QString& tipo = s("OS"))
{
    Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, "
                 "CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, -1)"),
            {cod, tipo, cod, status, pecas, servicos, desPc, desSv, desconto,
             pecas + servicos - (desPc + desSv + desconto)});
}

// [optorc] the text-print tests of the order's and the budget's print options share it
// Every computer's printer ("TODOS") for each print kind of the window: a file named after the
// kind in sPasta. The kinds given replace the window's; with none, those the database has.
inline void ImpressorasTodos(TTesteBanco& b, const QString& sJanela, const QString& sPasta, const QStringList& tipos = {})
{
    QVariant cfg = b.Valor(s("SELECT CM_COD_CFG_IMP_MTR FROM TAB_CFG_IMP_MTR WHERE CM_NOM_PC = 'TODOS'"));
    if (cfg.isNull()) {
        cfg = 900;
        Executa(b, s("INSERT INTO TAB_CFG_IMP_MTR (CM_COD_CFG_IMP_MTR, CM_NOM_PC, CM_USA_PDR) VALUES (900, 'TODOS', 'N')"));
    }
    Executa(b, s("DELETE FROM TAB_CAD_IMP_MTR WHERE CM_JAN_ELA = ?"), {sJanela});
    if (!tipos.isEmpty()) {
        Executa(b, s("DELETE FROM TAB_CAD_IMP_SAO WHERE CM_JAN_ELA = ?"), {sJanela});
        for (int i = 0; i < tipos.size(); ++i)
            Executa(b, s("INSERT INTO TAB_CAD_IMP_SAO (CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO) VALUES (?, ?, ?)"), {901 + i, sJanela, tipos[i]});
    }
    QSqlQuery q = Executa(b, s("SELECT CM_COD_IMP_SAO, CM_IMP_SAO FROM TAB_CAD_IMP_SAO WHERE CM_JAN_ELA = ?"), {sJanela});
    QList<QPair<int, QString>> pares;
    while (q.next())
        pares.append({q.value(0).toInt(), q.value(1).toString()});
    for (const auto& [cod, tipo] : pares)
        Executa(b, s("INSERT INTO TAB_CAD_IMP_MTR (CM_COD_IMP_MTR, CM_COD_CFG_IMP_MTR, CM_COD_IMP_SAO, CM_JAN_ELA, CM_IMP_SAO, "
                     "CM_CMH_IMP) VALUES (?, ?, ?, ?, ?, ?)"),
                {1000 + cod, cfg, cod, sJanela, tipo, sPasta + s("/") + tipo});
}

// [optorc] the company and the person customer the order's and the budget's print tests print
// The company of the print tests, its specialties text 150 characters long.
inline void EmpresaModelo(TTesteBanco& b)
{
    Executa(b, s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = 'OFICINA MODELO LTDA', CM_FAN_TAS = 'OFICINA MODELO', "
                 "CM_END = 'RUA DAS FLORES', CM_NUM_END = '100', CM_BAI = 'CENTRO', CM_CID = 'BELO HORIZONTE', "
                 "CM_UF = 'MG', CM_CEP = '30100-000', CM_CNPJ = '12.345.678/0001-90', CM_IE = '0620001', "
                 "CM_TELS = '(31) 3333-4444', CM_MAIL = 'oficina@modelo.com.br', CM_SITE = 'www.modelo.com.br', "
                 "CM_ESP_CIA = ?"),
            {s("MECANICA GERAL ") + s("E").repeated(135)});
}

// A person customer with address, documents, phones and e-mail.
inline void ClienteJoao(TTesteBanco& b, int iCodCli)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_CNPJ_CLI, CM_IE_CLI, CM_END_CLI, CM_NUM_END, "
                 "CM_BAI_CLI, CM_CID_CLI, CM_UF_CLI, CM_CEP_CLI, CM_TEL1_CLI, CM_TC1_CLI, CM_MAIL_CLI) VALUES (?, 'JOÃO DA SILVA', "
                 "'F', '11144477735', 'MG123', 'AV BRASIL', '55', 'SAVASSI', 'BELO HORIZONTE', 'MG', '30140-000', "
                 "'3132221111', '31988887777', 'joao@mail.com')"),
            {iCodCli});
}

// An open order 101 number 77 of customer 2 with his vehicle 10, as the order window opens it.
inline void OsDoCliente(TTesteBanco& b)
{
    Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO DA SILVA', 'True', 'N')"));
    Executa(b, s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (10, 2, 'ABC1D23', 'GOL')"));
    Os(b, 101);
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 77, CM_COD_CLI = 2, CM_NOM_CLI = 'JOÃO DA SILVA', CM_CTR_VEC = 10, "
                 "CM_PLC_VEC = 'ABC1D23', CM_VEC = 'GOL', CM_DAT_ENT = DATE '2026-01-10', CM_TIP_VRJ = 'N', CM_BLO_QUE = 'N', "
                 "CM_KM_OS = '1000' WHERE CM_COD_OS = 101"));
}

// Sets the order's totals as the order window does after a change of its lines.
inline void Totais(TTesteBanco& b, int cod, double pecas, double servicos, double desPc = 0, double desSv = 0,
                   double desconto = 0)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_PCS = ?, CM_VAL_SVS = ?, CM_DES_PC = ?, CM_DES_SV = ?, CM_VAL_DES = ?, "
                 "CM_VAL_TOT = ? WHERE CM_COD_OS = ?"),
            {pecas, servicos, desPc, desSv, desconto, pecas + servicos - (desPc + desSv + desconto), cod});
}

inline void Funcionario(TTesteBanco& b, int cod, const QString& apelido)
{
    Executa(b, s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (?, ?, ?)"), {cod, apelido, apelido});
}

// A staff member's percentage for one commission code ("PV", "SV", "GE", "OS", "PC", "TS" ...).
inline void Percentual(TTesteBanco& b, int fun, const QString& codigo, double perc)
{
    static int chave = 0;
    Executa(b, s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (?, ?, ?, ?)"),
            {++chave, fun, codigo, perc});
}

inline void Percentuais(TTesteBanco& b, int fun, std::initializer_list<std::pair<const char*, double>> lista)
{
    for (const auto& [codigo, perc] : lista)
        Percentual(b, fun, s(codigo), perc);
}

inline void Peca(TTesteBanco& b, int pos, int os, int fun, double liquido, const QString& tipo = s("OC"))
{
    Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, "
                 "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, ?, ?, -1, 'PECA', 1, ?, ?, ?, ?)"),
            {pos, os, tipo, liquido, liquido, liquido, fun});
}

struct TServico {
    int sos = 0;
    int os = 0;
    int fun = -1;
    double liquido = 0;
    double especial = 0;
    int servico = -1;
    int quantidade = 1;
    QString terceiro = s("N");
    QString tipo = s("OS");
};

inline void Servico(TTesteBanco& b, const TServico& l)
{
    Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, "
                 "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_PER_CMS, CM_TER_CRO) VALUES (?, ?, ?, ?, 'SERVICO', ?, ?, ?, ?, ?, ?, ?)"),
            {l.sos, l.os, l.tipo, l.servico, l.quantidade, l.liquido, l.liquido, l.liquido, l.fun, l.especial, l.terceiro});
}

// The order's automatic commission rows: kind|line or order|staff|percent|base|amount.
inline QStringList ComissoesDaOs(TTesteBanco& b, int os)
{
    return Linhas(b, s("SELECT CM_TIPO, CM_COD_PK, CM_COD_FUN, CM_PER_CMS, CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES "
                       "WHERE CM_COD_OS = ? ORDER BY CM_COD_FUN, CM_TIPO, CM_COD_PK"),
                  {os});
}

// Another station writes: a connection of its own to the same database files, its statement
// committed on its own.
inline void OutraEstacao(const QSqlDatabase& base, const QString& sql)
{
    const QString nome = QStringLiteral("OUTRA_ESTACAO_OS");
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(base, nome);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
}

// A stand-in for a window of another part opened by class name: once shown it hands the
// properties it was opened with to `aoAbrir`, which closes it.
inline Janelas::Fabrica Substituta(std::function<void(QDialog* d, const QVariantMap& props)> aoAbrir)
{
    return [aoAbrir](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, aoAbrir] {
            QVariantMap p;
            for (const QByteArray& nome : d->dynamicPropertyNames())
                p.insert(QString::fromLatin1(nome), d->property(nome.constData()));
            aoAbrir(d, p);
        });
        return d;
    };
}

// The windows an order opens, standing in for as long as this lives: each one shown records its
// class (sAberta the last, abertas all) and the properties it was given, then does what the test
// put in acoes for its class, or closes with Cancel.
class TJanelasSubstitutas {
public:
    explicit TJanelasSubstitutas(std::initializer_list<const char*> classes)
    {
        for (const char* classe : classes)
            m_registros.push_back(std::make_unique<Janelas::TRegistro>(
                QString::fromLatin1(classe), Substituta([this, classe](QDialog* d, const QVariantMap& p) {
                    sAberta = QString::fromLatin1(classe);
                    abertas << sAberta;
                    props = p;
                    if (acoes.contains(sAberta))
                        acoes.value(sAberta)(d);
                    else
                        d->reject();
                })));
    }
    QString sAberta;
    QStringList abertas;
    QVariantMap props;
    QHash<QString, std::function<void(QDialog*)>> acoes;

private:
    std::vector<std::unique_ptr<Janelas::TRegistro>> m_registros;
};

// The descriptions of the order log lines (TAB_LOG of kind "OS"), oldest first.
inline QStringList LogsOs(TTesteBanco& b)
{
    QSqlQuery q(b.dm->DBLOG());
    EXPECT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'OS' ORDER BY CM_COD_LOG")));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// The order window's tab brought to front, then the text typed in its search box and Enter.
inline void PesquisaNaAba(QTabWidget* abas, QWidget* aba, const char* caixa, const QString& texto)
{
    abas->setCurrentWidget(aba);
    auto* e = AchaControle<QLineEdit>(aba, caixa);
    DigitaEm(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

// The products tab in front and the editor of the quantity cell of a line opened (null when none
// opened).
inline QLineEdit* EditaQuantidade(TFrmOs* frm, int linha)
{
    frm->PageControl->setCurrentWidget(frm->TabProdutos);
    QTableView* grade = frm->TabProdutos->Grade();
    const QModelIndex qtd = grade->model()->index(linha, TModeloPecasOs::ColunaDe(s("CM_QTD_POS")));
    grade->setFocus();
    grade->setCurrentIndex(qtd);
    grade->edit(qtd);
    return qobject_cast<QLineEdit*>(grade->indexWidget(qtd));
}

// User 5 signed in with the right of screen `tela` refused; identification is cancelled.
inline void SemDireito(TTesteBanco& b, int tela)
{
    Executa(b, s("DELETE FROM TAB_CAD_PER"));
    Executa(b, s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {tela});
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    b.msg.pedidosID.clear();
}

} // namespace BaseOs
