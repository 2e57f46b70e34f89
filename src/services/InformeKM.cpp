/*
 * Works out the kilometres driven since a vehicle's previous document and validates the reading
 * typed. The caller sets the public fields first, then Carrega finds the earlier reading,
 * Recalcula follows the text, and Ok decides and stores the result for Leitura.
 */
#include "services/InformeKM.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

#include <algorithm>

TInformeKM::TInformeKM(TDMPrincipal& principal) : m_p(principal) {}

QString TInformeKM::Limpa(const QString& sTexto)
{
    return Texto::LimpaVazio(Texto::LimpaLetras(Texto::LimpaString(sTexto)));
}

void TInformeKM::Carrega(const QString& sKmAtu)
{
    dKmUltOS = 0;
    // With neither flag set no search is made and the previous reading stays 0.
    if (bOS || bOrcAvu) {
        // Newest entry first; the key breaks ties between documents of the same day.
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        q.prepare(s("SELECT CM_KM_OS FROM TAB_CAD_OS WHERE CM_CTR_VEC = :CODCTR AND CM_TIP = :TIP")
                  + (bOrcAvu ? s(" AND CM_TIP_ORC = :TIPORC") : QString())
                  + s(" AND CM_COD_OS <> :CODOS ORDER BY CM_DAT_ENT DESC, CM_COD_OS DESC"));
        q.bindValue(s(":CODCTR"), iCodCtrVec);
        q.bindValue(s(":TIP"), bOrcAvu ? s("OC") : s("OS"));
        // Bound only when the SQL text above contains the placeholder. bOrcAvu takes precedence if
        // both flags are set.
        if (bOrcAvu)
            q.bindValue(s(":TIPORC"), s("AVU"));
        q.bindValue(s(":CODOS"), iCodOS);
        Executa(q);
        if (q.next())
            dKmUltOS = Texto::StrToFloat(q.value(0).toString());
    }
    dKmAtu = 0;
    dKmRodados = 0;
    Recalcula(sKmAtu);
}

void TInformeKM::Recalcula(const QString& sKmAtu)
{
    bool ok = false;
    const double km = Texto::StrToFloat(Limpa(sKmAtu), &ok);
    dKmAtu = ok ? km : 0;
    // Negative when the reading is below the previous one: 14000 after 15000 gives -1000.
    dKmRodados = ok ? dKmAtu - dKmUltOS : 0;
}

bool TInformeKM::Ok(const QString& sKmAtu)
{
    // The separators of "15.000" and blanks go; a letter is refused rather than dropped, so a
    // mistyped reading is never stored as another number.
    const QString limpo = Texto::LimpaVazio(Texto::LimpaString(sKmAtu));
    QString km;
    if (!limpo.isEmpty()) {
        // Compares with '0' to '9' because QChar::isDigit would also accept digits of other
        // scripts.
        const bool soDigitos = std::all_of(limpo.cbegin(), limpo.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!soDigitos) {
            m_p.Mensagens().Aviso(s("Informe apenas numeros para o campo quilometragem."), s("Aviso"));
            return false;
        }
        // Leading zeros count: "00015000" has eight digits and is refused.
        if (limpo.size() > kDigitos) {
            m_p.Mensagens().Aviso(s("A quilometragem deve ter no máximo %1 dígitos.").arg(kDigitos), s("Aviso"));
            return false;
        }
        const double valor = Texto::StrToFloat(limpo);
        // Only a lower reading asks; an equal one passes.
        if (valor < dKmUltOS
            && !m_p.Mensagens().Pergunta(s("A quilometragem atual é inferior a última quilometragem.\rDeseja continuar?"),
                                         s("Aviso")))
            return false;
        km = Texto::FloatToStr(valor);
    }
    m_leitura = km;
    if (!km.isEmpty())
        return true;
    // Reached only with no reading, as a typed "0" counts as one. The configuration is opened
    // before its field is read.
    m_p.AbreCfgGer();
    if (m_p.QryCfgGer.Texto(s("CM_KM_OS")).trimmed().toUpper() == s("S")) {
        m_p.Mensagens().Aviso(s("Quilometragem deve ser preenchida."), s("Aviso"));
        return false;
    }
    return true;
}
