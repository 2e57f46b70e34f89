#include "online/MensagensZavor.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>

namespace MensagensZavor {

namespace {

void executa(QSqlQuery& q)
{
    if (!q.exec())
        throw TErroBanco(q.lastError());
}

bool naoLida(const TMensagemOnline& m, const QSet<int>& lidas)
{
    return (m.sLida == QLatin1String("N") || m.sLida == QLatin1String("G")) && !lidas.contains(m.iCodigo);
}

} // namespace

QString& Buffer()
{
    static QString buffer;
    return buffer;
}

QString Bloco(const TMensagemOnline& m)
{
    return QStringLiteral("<MSG>\n<Codigo>%1</Codigo>\n<Assunto>%2</Assunto>\n<MKT>%3</MKT>\n<Texto>%4</Texto>\n"
                          "<Lida>%5</Lida>\n<Data>%6</Data>\n<URL>%7</URL>\n</MSG>\n")
        .arg(QString::number(m.iCodigo), m.sAssunto, m.sMkt, m.sTexto, m.sLida, m.sData, m.sUrl);
}

TLeitura Separa(const QList<TMensagemOnline>& mensagens, const QSet<int>& lidas)
{
    TLeitura r;
    r.bConectou = true;
    for (const TMensagemOnline& m : mensagens) {
        if (naoLida(m, lidas))
            ++r.iQtd;
        if (m.sMkt != QLatin1String("E") || !lidas.contains(m.iCodigo))
            r.sBlocos += Bloco(m);
    }
    return r;
}

TLeitura Busca(IServicoFabricante& servico, const TConexaoOnline& conexao, const QString& sCodCliAdm,
               const QString& sLogin, const QSet<int>& lidas)
{
    TLeitura r;
    if (!servico.Conecta(conexao))
        return r;
    QList<TMensagemOnline> mensagens;
    if (!servico.LeMensagens(sCodCliAdm, sLogin, mensagens)) {
        r.bConectou = true; // the read failed: nothing listed, nothing counted
        return r;
    }
    return Separa(mensagens, lidas);
}

QString DevolveValorNode(const QString& sNode, const QString& sBloco)
{
    const int inicio = sBloco.indexOf(QLatin1Char('<') + sNode + QLatin1Char('>'));
    const QString resto = inicio < 0 ? QString() : sBloco.mid(inicio).trimmed();
    if (resto.isEmpty())
        return QStringLiteral("N/A");
    QString valor = resto.mid(resto.indexOf(QLatin1Char('>')) + 1);
    const int fim = valor.indexOf(QLatin1Char('<'));
    return fim < 0 ? valor : valor.left(fim);
}

QSet<int> Lidas(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT DISTINCT CM_COD_MSG_ON FROM TAB_MSG_LIDA"));
    executa(q);
    QSet<int> r;
    while (q.next())
        r.insert(q.value(0).toInt());
    return r;
}

bool MsgLida(const QSqlDatabase& db, int iCodMsg)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_MSG_LIDA WHERE CM_COD_MSG_ON = ?"));
    q.addBindValue(iCodMsg);
    executa(q);
    return q.next() && q.value(0).toInt() > 0;
}

void CriaPaineis(TDMPrincipal& p, QString& sBuffer)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    QSqlQuery apaga(db);
    apaga.prepare(QStringLiteral("DELETE FROM TAB_MSG_ZAVOR"));
    executa(apaga);
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("UPDATE OR INSERT INTO TAB_MSG_ZAVOR (CM_COD_MSG, CM_DAT_MSG, CM_ASU_NTO, CM_MSG,"
                               " CM_MSG_LIDA, CM_MSG_MKT, CM_URL_MKT) VALUES (?, ?, ?, ?, ?, ?, ?) MATCHING (CM_COD_MSG)"));
    const QString fimBloco = QStringLiteral("</MSG>");
    while (sBuffer.contains(QLatin1String("<MSG"))) {
        const int fim = sBuffer.indexOf(fimBloco);
        const QString bloco = fim < 0 ? sBuffer : sBuffer.left(fim + fimBloco.size());
        sBuffer = fim < 0 ? QString() : sBuffer.mid(fim + fimBloco.size()).trimmed();
        bool ok = false;
        const int codigo = DevolveValorNode(QStringLiteral("Codigo"), bloco).trimmed().toInt(&ok);
        if (!ok)
            continue;
        // The columns' sizes: a longer value keeps its start.
        ins.addBindValue(codigo);
        ins.addBindValue(DevolveValorNode(QStringLiteral("Data"), bloco).left(15));
        ins.addBindValue(DevolveValorNode(QStringLiteral("Assunto"), bloco).left(50));
        ins.addBindValue(DevolveValorNode(QStringLiteral("Texto"), bloco).left(kTamanhoTexto));
        ins.addBindValue(DevolveValorNode(QStringLiteral("Lida"), bloco).left(1));
        ins.addBindValue(DevolveValorNode(QStringLiteral("MKT"), bloco).left(1));
        ins.addBindValue(DevolveValorNode(QStringLiteral("URL"), bloco).left(255));
        executa(ins);
    }
    uow.Confirma();
}

QList<TLinha> Linhas(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT CM_COD_MSG, CM_ASU_NTO, CM_MSG_MKT, CM_MSG_LIDA, CM_MSG, CM_DAT_MSG, CM_URL_MKT"
                             " FROM TAB_MSG_ZAVOR ORDER BY CM_COD_MSG DESC"));
    executa(q);
    QList<TLinha> r;
    while (q.next())
        r << TLinha{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    return r;
}

int Icone(const TLinha& l, bool bLidaLocal)
{
    if (l.sLida == QLatin1String("N"))
        return 1;
    if (l.sLida == QLatin1String("S"))
        return 2;
    if (l.sLida == QLatin1String("G"))
        return bLidaLocal ? 2 : 1;
    return 0;
}

void RegistraLeitura(TDMPrincipal& p, int iCodMsg)
{
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE TAB_MSG_ZAVOR SET CM_MSG_LIDA = 'S' WHERE CM_COD_MSG = ?"));
    q.addBindValue(iCodMsg);
    executa(q);
    QSqlQuery marca(db);
    marca.prepare(QStringLiteral("INSERT INTO TAB_MSG_LIDA (CM_COD_MSG, CM_COD_MSG_ON) VALUES (?, ?)"));
    marca.addBindValue(p.Incrementa(QStringLiteral("TAB_MSG_LIDA"), QStringLiteral("CM_COD_MSG")));
    marca.addBindValue(iCodMsg);
    executa(marca);
    uow.Confirma();
}

void RemoveDaLista(const QSqlDatabase& db, int iCodMsg)
{
    TUnitOfWork uow(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM TAB_MSG_ZAVOR WHERE CM_COD_MSG = ?"));
    q.addBindValue(iCodMsg);
    executa(q);
    uow.Confirma();
}

} // namespace MensagensZavor
