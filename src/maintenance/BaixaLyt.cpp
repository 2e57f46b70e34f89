/*
 * Brings a catalogue CSV from an FTP account to a local folder and keeps, in TAB_AUX_IMPT, a note
 * of the one import still to be done. Baixa works on files alone: it downloads to a side file,
 * checks its size and swaps it in, with the former file kept as .OLD. RegistraImportacao and
 * Pendente are the database half, one replacing the pending row and the other reading it back. No
 * call here links the halves, so the caller registers the import itself, and database errors come
 * out as TErroBanco while Baixa reports through erro.
 */
#include "maintenance/BaixaLyt.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>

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
    // conta is a copy, so the caller's folder stays as it was. A base of "/cat//" gives
    // "/cat/LayoutPc"; one that is empty or only slashes gives the relative "LayoutPc".
    conta.sPasta = base.isEmpty() ? QStringLiteral("LayoutPc") : base + QStringLiteral("/LayoutPc");
    // The maker's account is the installation's setting; there is none built in.
    if (conta.sHost.trimmed().isEmpty()) {
        erro = QStringLiteral("O servidor de FTP do fabricante não está configurado.");
        return false;
    }
    // A .new left by an earlier run goes first, so the size measured below is this download's.
    QFile::remove(novo);
    // The size the server announced: a file that arrives shorter (a connection dropped) is not
    // the catalogue, and never takes the place of the one on disk.
    qint64 anunciado = 0;
    const Ftp::Progresso acompanha = [&](const QString& sTexto, qint64 feito, qint64 total) {
        // The largest total is kept: reports of 0, 5000 and 0 still leave 5000 to compare with.
        anunciado = std::max(anunciado, total);
        if (progresso)
            progresso(sTexto, feito, total);
    };
    if (!Ftp::DownloadArquivo(arquivo, novo, conta, erro, acompanha)) {
        QFile::remove(novo);
        return false;
    }
    const qint64 recebido = QFileInfo(novo).size();
    // With no size announced (0) the check is skipped, as there is nothing to compare.
    if (anunciado > 0 && recebido != anunciado) {
        erro = QStringLiteral("O arquivo %1 chegou incompleto (%2 de %3 bytes).").arg(arquivo).arg(recebido).arg(anunciado);
        QFile::remove(novo);
        return false;
    }
    // QFile::rename does not overwrite, so the previous .OLD must go before the current file can
    // take its name.
    QFile::remove(antigo);
    if (QFile::exists(atual) && !QFile::rename(atual, antigo)) {
        erro = QStringLiteral("Não foi possível renomear ") + atual;
        return false;
    }
    if (!QFile::rename(novo, atual)) {
        erro = QStringLiteral("Não foi possível renomear ") + novo;
        // The former catalogue gets its name back, so a failed swap does not leave the folder
        // without it.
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
    // Reached only when both the delete and the insert have succeeded, since each failure throws
    // before it.
    uow.Confirma();
}

bool Pendente(TDMPrincipal& p, QString& sModelo, QString& sArquivo)
{
    QSqlQuery q(p.DBAUTO());
    if (!q.exec(QStringLiteral("SELECT CM_MOD_ELO, CM_ARQ_IMPT FROM TAB_AUX_IMPT ORDER BY CM_COD_IMPT")))
        throw TErroBanco(q.lastError());
    if (!q.next())
        return false;
    // The outputs are written only when a row exists; on false they keep what the caller had in
    // them.
    sModelo = q.value(0).toString();
    sArquivo = q.value(1).toString();
    return true;
}

} // namespace BaixaLyt
