#include "support/EstacaoNoRelay.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/FbApi.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

#include <atomic>

TEstacaoNoRelay::TEstacaoNoRelay(const QString& sSenha, const QStringList& ddl) : m_sSenha(sSenha)
{
    m_srv.emplace(sSenha);
    m_inst.Escreve(s("Firebird20.txt"));
    Instalacao::GravaSegredo(s("BancoDeDados/SenhaSYSDBA"), sSenha);
    Instalacao::GravaConfig(s("Firebird/Conf"), m_srv->Conf());
    QDir().mkpath(m_inst.Caminho(s("DB")));
    for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        const QString destino = m_inst.Caminho(s("DB/") + s(nome));
        if (!QFile::copy(BaseModelo(s(nome)), destino))
            m_falhas << s("cópia de ") + s(nome);
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    m_arquivo = m_inst.Caminho(s("DB/ZAVOR.CDB"));
    fb::RegistraDriver();
    for (const QString& sql : ddl)
        if (const QString erro = Direto(sql); !erro.isEmpty())
            m_falhas << sql + s(": ") + erro;
    m_relay.emplace(m_srv->Porta());
    m_inst.Escreve(s("zvnetwork.net"),
                   s("[NETCFG]\r\nKRIPTO=N\r\nADDDB=127.0.0.1/%1:%2\r\nADDIP=127.0.0.1\r\n").arg(m_relay->Porta()).arg(m_arquivo).toUtf8());
    m_dm = std::make_unique<TDMPrincipal>(m_msg);
    m_dm->sCaminhoPrograma = m_inst.Caminho(s("Quellox"));
    m_dm->AtualizaDatabase();
    if (m_dm->bProblemas || m_dm->bEmbarcado)
        m_falhas << s("estação não ligada ao servidor: ") + Ditas();
}

TEstacaoNoRelay::~TEstacaoNoRelay()
{
    m_dm.reset();
    m_relay.reset();
}

QString TEstacaoNoRelay::Ditas() const
{
    QStringList r;
    for (const auto& d : m_msg.ditas)
        r << d.texto;
    return r.join(QLatin1Char('|'));
}

QString TEstacaoNoRelay::Direto(const QString& sql, QVariant* valor)
{
    const QString conexao = s("direto-") + QUuid::createUuid().toString(QUuid::Id128);
    QString erro;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(fb::NomeDriver(), conexao);
        d.setDatabaseName(m_srv->Nome(m_arquivo));
        d.setUserName(s("SYSDBA"));
        d.setPassword(m_sSenha);
        d.setConnectOptions(s("ISC_DPB_LC_CTYPE=UTF8"));
        if (!d.open()) {
            erro = d.lastError().text();
        } else {
            QSqlQuery q(d);
            if (!q.exec(sql))
                erro = q.lastError().text();
            else if (valor && q.next())
                *valor = q.value(0);
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(conexao);
    return erro;
}

QVariant TEstacaoNoRelay::Valor(const QString& sql)
{
    QVariant v;
    if (const QString erro = Direto(sql, &v); !erro.isEmpty())
        m_falhas << sql + s(": ") + erro;
    return v;
}

QStringList TEstacaoNoRelay::DdlTrava()
{
    return {s("CREATE TABLE T_TRAVA (K INTEGER NOT NULL PRIMARY KEY, X INTEGER)"), s("CREATE SEQUENCE G_CHEGOU"),
            s("INSERT INTO T_TRAVA VALUES (1, 0)")};
}

QString TEstacaoNoRelay::CorpoTrava()
{
    return s("IF (GEN_ID(G_CHEGOU, 0) = 0) THEN IF (GEN_ID(G_CHEGOU, 1) > 0) THEN UPDATE T_TRAVA SET X = X + 1 WHERE K = 1;");
}

QStringList TEstacaoNoRelay::DdlTravaAoConfirmar(const QString& marca)
{
    QStringList ddl = DdlTrava();
    ddl << s("CREATE TRIGGER T_SITE_MARCA %1 RDB$SET_CONTEXT('USER_TRANSACTION', 'CONCLUI', '1'); END").arg(marca)
        << s("CREATE TRIGGER T_SITE_TRAVA ON TRANSACTION COMMIT AS BEGIN IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'CONCLUI') = '1') THEN BEGIN ")
               + CorpoTrava() + s(" END END");
    return ddl;
}

bool TEstacaoNoRelay::TravaNoGatilho(const std::function<bool()>& acao,
                                     const std::function<void(std::unique_ptr<fb::TTransacaoPropria>&)>& corta, QString& excecao)
{
    auto trava = std::make_unique<fb::TTransacaoPropria>(m_srv->Nome(m_arquivo), fb::Credenciais{s("SYSDBA"), m_sSenha}, 60);
    if (!trava->Executa(s("UPDATE T_TRAVA SET X = X + 1 WHERE K = 1")))
        m_falhas << s("T_TRAVA não foi tomada");
    std::atomic<bool> bChegou{false};
    std::unique_ptr<QThread> ajudante(QThread::create([&] {
        // The sequence moves outside transactions: the statement has reached its trigger.
        for (int i = 0; i < 3000 && !bChegou; ++i) {
            QVariant v;
            bChegou = Direto(s("SELECT GEN_ID(G_CHEGOU, 0) FROM RDB$DATABASE"), &v).isEmpty() && v.toInt() > 0;
            if (!bChegou)
                QThread::msleep(10);
        }
        corta(trava);
    }));
    ajudante->start();
    bool ok = false;
    try {
        ok = acao();
    } catch (const std::exception& e) {
        excecao = QString::fromUtf8(e.what());
    }
    ajudante->wait();
    if (!bChegou)
        m_falhas << s("a instrução nunca chegou ao gatilho");
    return ok;
}

bool TEstacaoNoRelay::TravaNoGatilho(const std::function<bool()>& acao, TCorte corte, QString& excecao)
{
    return TravaNoGatilho(
        acao,
        [this, corte](std::unique_ptr<fb::TTransacaoPropria>& trava) {
            switch (corte) {
            case TCorte::Imediato:
                m_relay->Corta();
                break;
            case TCorte::AposResposta:
                m_relay->CortaAposResposta();
                break;
            case TCorte::AposRespostaEFecha:
                m_relay->CortaAposRespostaEFecha();
                break;
            }
            trava.reset();
        },
        excecao);
}
