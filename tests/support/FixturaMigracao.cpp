#include "support/FixturaMigracao.h"

#include "context/DMPrincipal.h"
#include "context/Senhas.h"
#include "database/SchemaRunner.h"
#include "maintenance/FrmAjusteTipos.h"
#include "maintenance/FrmAtuMatrizICMS.h"
#include "maintenance/FrmAvisoManutencao.h"
#include "ui/Editores.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace FixturaMigracao {

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

void executa(TDMPrincipal& prep, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(prep.DBAUTO());
    bool ok = false;
    if (valores.isEmpty()) {
        // Run as it stands: the blocks' own variables (":T") are no values to bind.
        ok = q.exec(sql);
    } else if (q.prepare(sql)) {
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        throw std::runtime_error((sql + s(": ") + q.lastError().text()).toStdString());
}

void fixtura(TDMPrincipal& prep, const char* nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/migracao/") + QString::fromLatin1(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("could not read the fixture ") + nome);
    for (const QString& c : TSchemaRunner::DivideComandos(QString::fromUtf8(f.readAll())))
        if (!c.trimmed().isEmpty())
            executa(prep, c);
}

} // namespace

void DadosAntigos(TDMPrincipal& prep)
{
    // The finance fixture's order 101 and sales 301 and 302 give way to the invoice fixture's rows
    // of the same keys, and its counter register takes another name.
    fixtura(prep, "financ.sql");
    for (const char* sql : {"DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = 101", "DELETE FROM TAB_ITE_VND WHERE CM_COD_VND IN (301, 302)",
                            "DELETE FROM TAB_VND_BAL WHERE CM_COD_VND IN (301, 302)", "DELETE FROM TAB_CAD_OS WHERE CM_COD_OS = 101",
                            "UPDATE TAB_CAD_CXA SET CM_DES_CXA = 'CAIXA DA LOJA' WHERE CM_COD_CXA = 11"})
        executa(prep, s(sql));
    fixtura(prep, "fatura.sql");
    executa(prep, s("DELETE FROM TAB_MIGRACAO_FEITA"));
    executa(prep, s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_COD_TIP_USR) VALUES (?, ?, ?, ?, 1)"),
            {7, s("ANA ADMIN"), s(kLogin), Senhas::Hash(s(kSenha))});
}

TAdministrador::TAdministrador(TMensagensRoteiro& msg) : m_msg(msg)
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { responde(); });
    m_timer.start();
}

void TAdministrador::responde()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w == m_ultimo)
        return;
    if (w->objectName() == s("frmLogin")) {
        auto* edt = w->findChild<QLineEdit*>(s("EdtLogin"));
        if (!edt || !edt->isEnabled())
            return;
        m_ultimo = w;
        vistas << s("LOGIN");
        edt->setText(s(kLogin));
        w->findChild<QLineEdit*>(s("EdtSenha"))->setText(s(kSenha));
        w->findChild<QPushButton*>(s("BtnEntrar"))->click();
    } else if (auto* a = qobject_cast<TFrmAvisoManutencao*>(w)) {
        m_ultimo = w;
        vistas << (a->bFinanceiro ? s("AVISO FINANCEIRO") : s("AVISO COMISSOES"));
        a->login.EdtUsuario->setText(s(kLogin));
        a->login.EdtSenha->setText(s(kSenha));
        a->login.btn->click();
    } else if (auto* t = qobject_cast<TFrmAjusteTipos*>(w)) {
        if (podeConcluirAjuste && !podeConcluirAjuste())
            return;
        m_ultimo = w;
        vistas << s("AJUSTE");
        m_msg.respostas << true; // "Concluir" asks first
        t->btnConcluir->click();
    } else if (auto* i = qobject_cast<TFrmAtuMatrizICMS*>(w)) {
        m_ultimo = w;
        vistas << s("ICMS");
        i->btnNaoAplicar->click();
    } else if (outra) {
        outra(w);
    }
}

} // namespace FixturaMigracao
