#include "maintenance/BaixaLyt.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace BaixaLyt {

bool Baixa(const QString& sNome, const QString& sPasta, TContaFtp conta, QString& erro, const Ftp::Progresso& progresso)
{
    // The name makes paths here and there: a plain name only.
    if (sNome.isEmpty() || sNome.contains(QLatin1Char('/')) || sNome.contains(QLatin1Char('\\')) || sNome.contains(QLatin1String(".."))) {
        erro = QStringLiteral("Nome de modelo inválido: ") + sNome;
        return false;
    }
    const QString arquivo = sNome + QStringLiteral(".csv");
    const QString atual = QDir(sPasta).filePath(arquivo), antigo = atual + QStringLiteral(".OLD"),
                  novo = atual + QStringLiteral(".new");
    QString base = conta.sPasta;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    conta.sPasta = base.isEmpty() ? QStringLiteral("LayoutPc") : base + QStringLiteral("/LayoutPc");
    QFile::remove(novo);
    if (!Ftp::DownloadArquivo(arquivo, novo, conta, erro, progresso))
        return false;
    QFile::remove(antigo);
    if (QFile::exists(atual) && !QFile::rename(atual, antigo)) {
        erro = QStringLiteral("Não foi possível renomear ") + atual;
        return false;
    }
    if (!QFile::rename(novo, atual)) {
        erro = QStringLiteral("Não foi possível renomear ") + novo;
        QFile::rename(antigo, atual);
        return false;
    }
    return true;
}

void RegistraImportacao(TDMPrincipal& p, const QString& sModelo, const QString& sArquivo)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    QSqlQuery apaga(db);
    if (!apaga.exec(QStringLiteral("DELETE FROM TAB_AUX_IMPT")))
        throw TErroBanco(apaga.lastError());
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("INSERT INTO TAB_AUX_IMPT (CM_COD_IMPT, CM_MOD_ELO, CM_ARQ_IMPT) VALUES (?, ?, ?)"));
    ins.addBindValue(p.Incrementa(QStringLiteral("TAB_AUX_IMPT"), QStringLiteral("CM_COD_IMPT")));
    ins.addBindValue(sModelo.left(100));
    ins.addBindValue(sArquivo.left(500));
    if (!ins.exec())
        throw TErroBanco(ins.lastError());
    uow.Confirma();
}

bool Pendente(TDMPrincipal& p, QString& sModelo, QString& sArquivo)
{
    QSqlQuery q(p.DBAUTO());
    if (!q.exec(QStringLiteral("SELECT CM_MOD_ELO, CM_ARQ_IMPT FROM TAB_AUX_IMPT ORDER BY CM_COD_IMPT")))
        throw TErroBanco(q.lastError());
    if (!q.next())
        return false;
    sModelo = q.value(0).toString();
    sArquivo = q.value(1).toString();
    return true;
}

} // namespace BaixaLyt
