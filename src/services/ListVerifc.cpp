#include "services/ListVerifc.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "services/Gnv.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The columns the window edits.
QStringList colunasListVerifc()
{
    QStringList r{s("CM_VEC"), s("CM_PLC_VEC"), s("CM_OBS")};
    for (const TListVerifc::TItem& i : TListVerifc::Itens()) {
        const QString st = QString::fromLatin1(i.stem);
        r << st + s("_A") << st + s("_R") << st + s("_OBS");
    }
    return r;
}

// A mark as stored: "X" ticked, one blank otherwise.
QVariant marcaListVerifc(const QVariant& v)
{
    return v.toString().trimmed().compare(s("X"), Qt::CaseInsensitive) == 0 ? s("X") : s(" ");
}

} // namespace

const QList<TListVerifc::TItem>& TListVerifc::Itens()
{
    static const QList<TItem> r = {
        {"CM_EQP_OBG", "Equipamentos obrigatórios e proibidos"},
        {"CM_SIN_ALI", "Sinalização"},
        {"CM_ILU_MIN", "Iluminação"},
        {"CM_FRE_IOS", "Freios"},
        {"CM_DIR_CAO", "Direção"},
        {"CM_EIX_SUS", "Eixo e suspensão"},
        {"CM_PNE_ROD", "Pneus e rodas"},
        {"CM_SIS_CMP", "Sistemas e componentes"},
        {"CM_VE_LAS", "Velas"},
        {"CM_CBO_VEL", "Cabo de velas"},
        {"CM_TMP_DSTR", "Tampa do distribuidor"},
        {"CM_RO_TOR", "Rotor"},
        {"CM_FLTR_AR", "Filtro de ar"},
        {"CM_SIS_INJE", "Sistema de injeção"},
        {"CM_CIL_GNV", "Cilindros de GNV"},
        {"CM_SUP_CIL", "Suporte de cilindro de GNV"},
        {"CM_LAP_GNV", "Linha de alta pressão de GNV"},
        {"CM_LBP_GNV", "Linha de baixa pressão de GNV"},
        {"CM_VCIL_GNV", "Válvula do cilindro de GNV"},
        {"CM_VDISP_ABAST", "Válvula ou dispositivo de abastecimento de GNV"},
        {"CM_VEXT_ABST", "Válvula ou disp. externo de abastecimento de GNV"},
        {"CM_VCORT_ALTP", "Válvula de corte de linha de alta pressão de GNV"},
        {"CM_VAUT_CORT", "Válvula automática de corte de GNV"},
        {"CM_RED_PRE", "Redutor de pressão de GNV"},
        {"CM_DOS_DOR", "Dosador de GNV"},
        {"CM_MIS_TUR", "Misturador"},
        {"CM_CHV_CMT", "Chave comutadora(seletora)"},
        {"CM_IND_QTD", "Indicador de quantidade de GNV"},
        {"CM_INV_LCR", "Invólucro"},
        {"CM_VCORT_ORG", "Válvula de corte do combustível original"},
        {"CM_DISP_VAZ", "Dispositivos direcionadores de vazamento de GNV"},
        {"CM_PTO_ATE", "Ponto de aterramento"},
        {"CM_CMP_ELT", "Componentes eletrônicos e elétricos (outros)"},
        {"CM_VER_VAZ", "Verificação de vazamentos no sistema de GNV"},
    };
    return r;
}

QVariantMap TListVerifc::Le(int iCodGnv)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT * FROM TAB_LST_VER WHERE CM_COD_GNV = ?"), {iCodGnv});
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), q.value(i));
    }
    return r;
}

QVariantMap TListVerifc::Novo(int iCodGnv)
{
    const TFichaGnv f = TGnv(m_p).Le(iCodGnv);
    QVariantMap r;
    r.insert(s("CM_COD_GNV"), iCodGnv);
    r.insert(s("CM_COD_CTR"), f.value(s("CM_COD_CTR_VEC")));
    r.insert(s("CM_VEC"), f.value(s("CM_VEC")).toString().trimmed());
    r.insert(s("CM_PLC_VEC"), f.value(s("CM_PLC_VEC")).toString().trimmed().left(20));
    for (const TItem& i : Itens()) {
        const QString st = QString::fromLatin1(i.stem);
        r.insert(st + s("_A"), s(" "));
        r.insert(st + s("_R"), s(" "));
    }
    return r;
}

bool TListVerifc::Salva(QVariantMap& lista)
{
    IMensagens& msg = m_p.Mensagens();
    const QStringList colunas = colunasListVerifc();
    for (const QString& c : colunas)
        if (c.endsWith(QLatin1String("_A")) || c.endsWith(QLatin1String("_R")))
            lista.insert(c, marcaListVerifc(lista.value(c)));
    QList<Colunas::TValor> valores;
    for (const QString& c : colunas)
        valores << Colunas::TValor{c, lista.value(c), c == QLatin1String("CM_OBS") ? s("Observações") : QString()};
    if (!Colunas::Avisa(msg, Colunas::Verifica(m_p.DBAUTO(), s("TAB_LST_VER"), valores)))
        return false;
    const int gnv = lista.value(s("CM_COD_GNV")).toInt();
    try {
        const auto atualiza = [&](int chave) {
            QStringList sets;
            QVariantList binds;
            for (const QString& c : colunas) {
                sets << c + s(" = ?");
                binds << lista.value(c);
            }
            binds << chave;
            Sql::Consulta(m_p.DBAUTO(), s("UPDATE TAB_LST_VER SET ") + sets.join(s(", ")) + s(" WHERE CM_COD_LST = ?"), binds);
            lista.insert(s("CM_COD_LST"), chave);
        };
        if (lista.value(s("CM_COD_LST")).toInt() > 0) {
            atualiza(lista.value(s("CM_COD_LST")).toInt());
            return true;
        }
        const TFichaGnv f = TGnv(m_p).Le(gnv);
        const QString sql = s("INSERT INTO TAB_LST_VER (CM_COD_LST, CM_COD_GNV, CM_COD_CTR, ") + colunas.join(s(", ")) + s(") VALUES (?, ?, ?") +
                            s(", ?").repeated(colunas.size()) + s(")");
        QString erro;
        bool daOutra = false; // the job's list another station made meanwhile (the job's unique index)
        const int chave = m_p.PostaIncrementa(
            s("TAB_LST_VER"), s("CM_COD_LST"),
            [&](int k, QString& e, bool& duplicada) {
                QSqlQuery q(m_p.DBAUTO());
                q.prepare(sql);
                q.addBindValue(k);
                q.addBindValue(gnv);
                q.addBindValue(f.value(s("CM_COD_CTR_VEC")));
                for (const QString& c : colunas)
                    q.addBindValue(lista.value(c));
                if (q.exec())
                    return true;
                e = TErroBanco::texto(q.lastError());
                if (TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), e) &&
                    Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_LST FROM TAB_LST_VER WHERE CM_COD_GNV = ?"), {gnv}).isValid()) {
                    daOutra = true;
                    return true;
                }
                duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), e);
                return false;
            },
            &erro);
        if (daOutra) {
            atualiza(Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_COD_LST FROM TAB_LST_VER WHERE CM_COD_GNV = ?"), {gnv}).toInt());
            return true;
        }
        if (chave <= 0) {
            msg.Aviso(s("Não foi possível salvar o registro, tente novamente"), kAviso);
            return false;
        }
        lista.insert(s("CM_COD_LST"), chave);
        lista.insert(s("CM_COD_CTR"), f.value(s("CM_COD_CTR_VEC")));
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
}
