#include "products/Localizacoes.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>

namespace {

// The chain of every box, or of one box, with the four descriptions and the side.
const char* const kSqlCadeiaBox =
    "SELECT B.CM_COD_BOX, C.CM_DES_COR, E.CM_DES_EST, E.CM_ORI_NTE, P.CM_DES_PRA, B.CM_DES_BOX "
    "FROM TAB_CAD_BOX B "
    "LEFT JOIN TAB_PRA_TLE P ON P.CM_COD_PRA = B.CM_COD_PRA "
    "LEFT JOIN TAB_EST_NTE E ON E.CM_COD_EST = P.CM_COD_EST "
    "LEFT JOIN TAB_COR_DOR C ON C.CM_COD_COR = E.CM_COD_COR ";

bool configuracaoS(TDMPrincipal& p, const char* coluna)
{
    return p.QryCfgGer.Texto(QString::fromLatin1(coluna)).trimmed().toUpper() == QLatin1String("S");
}

} // namespace

QString TLocalizacoes::TextoBox(const QString& sCorredor, const QString& sEstante, const QString& sLado,
                                const QString& sPrateleira, const QString& sBox, bool bMostraLado, bool bSeparadores)
{
    if (bMostraLado && bSeparadores)
        return sCorredor + QStringLiteral(" - ") + sEstante + QStringLiteral(" - Lado: [") + sLado + QStringLiteral("]  - ")
            + sPrateleira + QStringLiteral(" - ") + sBox;
    if (bMostraLado)
        return sCorredor + sEstante + QStringLiteral("Lado: [") + sLado + QStringLiteral("]") + sPrateleira + sBox;
    if (bSeparadores)
        return sCorredor + QStringLiteral(" - ") + sEstante + QStringLiteral(" - ") + sPrateleira + QStringLiteral(" - ") + sBox;
    return sCorredor + sEstante + sPrateleira + sBox;
}

bool TLocalizacoes::mostraLado() const
{
    return !configuracaoS(m_p, "CM_OCU_LADO");
}

bool TLocalizacoes::separadores() const
{
    return !configuracaoS(m_p, "CM_TIRA_TRACO");
}

QString TLocalizacoes::TextoBox(int iCodBox)
{
    m_p.AbreCfgGer();
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QString::fromLatin1(kSqlCadeiaBox) + QStringLiteral("WHERE B.CM_COD_BOX = ?"),
                                {iCodBox});
    if (!q.next())
        return {};
    return TextoBox(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                    q.value(5).toString(), mostraLado(), separadores());
}

int TLocalizacoes::ConverteParaLocalizacoes(const Progresso& progresso)
{
    m_p.AbreCfgGer();
    const bool lado = mostraLado(), tracos = separadores();
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork unidade(db);

    struct TBox {
        int iCod;
        QString sTexto;
    };
    QList<TBox> boxes;
    {
        QSqlQuery q = Sql::Consulta(db, QString::fromLatin1(kSqlCadeiaBox) + QStringLiteral("ORDER BY B.CM_COD_BOX"));
        while (q.next())
            boxes.append({q.value(0).toInt(), TextoBox(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                       q.value(4).toString(), q.value(5).toString(), lado, tracos)});
    }
    const bool temProdutos = m_p.TemTabela(QStringLiteral("TAB_CAD_PROD"));
    QList<QPair<int, int>> produtos; // product key, the box it names
    if (temProdutos) {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_EST, CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_LOC > 0"));
        while (q.next())
            produtos.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    const int total = boxes.size() + produtos.size();
    int feitos = 0;
    if (progresso)
        progresso(0, total);

    ExecutaComando(db, QStringLiteral("DELETE FROM TAB_LOCAL_PROD"));
    QHash<int, int> localDoBox;
    QHash<QString, int> localDoTexto;
    QSqlQuery ins(db);
    if (!ins.prepare(QStringLiteral("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI, CM_COD_OLD) VALUES (?, ?, ?)")))
        throw TErroBanco(ins.lastError());
    for (const TBox& b : std::as_const(boxes)) {
        auto it = localDoTexto.constFind(b.sTexto);
        if (it == localDoTexto.cend()) {
            const int chave = m_p.Incrementa(QStringLiteral("TAB_LOCAL_PROD"), QStringLiteral("CM_COD_LOCAL"));
            if (chave <= 0)
                throw TErroBanco(QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
            ins.bindValue(0, chave);
            ins.bindValue(1, b.sTexto.left(300));
            ins.bindValue(2, b.iCod);
            Executa(ins);
            it = localDoTexto.insert(b.sTexto, chave);
        }
        localDoBox.insert(b.iCod, *it);
        if (progresso)
            progresso(++feitos, total);
    }
    // Product by product: a new code may equal a box code not yet moved.
    QSqlQuery upd(db);
    if (!upd.prepare(QStringLiteral("UPDATE TAB_CAD_PROD SET CM_COD_LOC = ? WHERE CM_COD_EST = ?")))
        throw TErroBanco(upd.lastError());
    for (const auto& [produto, box] : std::as_const(produtos)) {
        const auto it = localDoBox.constFind(box);
        upd.bindValue(0, it == localDoBox.cend() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(*it));
        upd.bindValue(1, produto);
        Executa(upd);
        if (progresso)
            progresso(++feitos, total);
    }
    unidade.Confirma();
    return localDoTexto.size();
}
