#include "customers/CadVec.h"

#include "customers/ConsultaVeiculos.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {



using ConsultaVeiculos::Executa;

const QString kColunas = QStringLiteral("SELECT CM_COD_VEC, CM_VEC, CM_MON_TAD, CM_ANO_LAN, CM_TIP_VEC FROM TAB_CAD_VEC");

} // namespace

const QString& TCadVec::Todas()
{
    static const QString t = QStringLiteral("Todas");
    return t;
}

QList<TLinhaCadVec> TCadVec::consulta(const QString& sql, const QVariantList& valores)
{
    QList<TLinhaCadVec> r;
    QSqlQuery q = Executa(m_p.DBAUTO(), sql, valores);
    while (q.next()) {
        TLinhaCadVec l;
        l.iCodVec = q.value(0).toInt();
        l.sVec = q.value(1).toString();
        l.sMontadora = q.value(2).toString();
        l.sAnoLan = q.value(3).toString();
        l.sTipo = q.value(4).toString();
        r.append(l);
    }
    return r;
}

QList<TLinhaCadVec> TCadVec::ListaInicial()
{
    return consulta(kColunas + s(" WHERE CM_COD_VEC > 0 ORDER BY CM_MON_TAD, CM_VEC"), {});
}

QString TCadVec::onde(const TFiltroCadVec& f, QVariantList& valores) const
{
    // Bound values of their own width: a text longer than the column finds nothing, never fails.
    QString w = s(" WHERE 1 = 1");
    const QString mont = f.sMontadora.trimmed();
    if (!mont.isEmpty() && mont != Todas()) {
        w += s(" AND CM_MON_TAD = CAST(? AS VARCHAR(1000))");
        valores << mont;
    }
    if (!f.sTexto.trimmed().isEmpty()) {
        w += s(" AND CM_VEC LIKE CAST(? AS VARCHAR(1000))");
        valores << QLatin1Char('%') + f.sTexto.trimmed().toUpper() + QLatin1Char('%');
    }
    return w;
}

QList<TLinhaCadVec> TCadVec::Lista(const TFiltroCadVec& f)
{
    QVariantList valores;
    const QString w = onde(f, valores);
    return consulta(kColunas + w + (f.bPorVeiculo ? s(" ORDER BY CM_VEC") : s(" ORDER BY CM_MON_TAD, CM_VEC")), valores);
}

int TCadVec::Conta(const TFiltroCadVec& f)
{
    QVariantList valores;
    const QString w = onde(f, valores);
    return ConsultaVeiculos::Conta(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CAD_VEC") + w, valores);
}

int TCadVec::ContaTodos()
{
    return ConsultaVeiculos::Conta(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CAD_VEC"), {});
}

QStringList TCadVec::Montadoras()
{
    QStringList r{Todas()};
    QSqlQuery q = Executa(m_p.DBAUTO(),
                          s("SELECT DISTINCT CM_MON_TAD FROM TAB_CAD_VEC WHERE CM_MON_TAD IS NOT NULL AND CM_MON_TAD <> '' "
                            "ORDER BY CM_MON_TAD"),
                          {});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

bool TCadVec::PodeAlterar(const TLinhaCadVec& linha)
{
    if (linha.iCodVec != -1)
        return true;
    m_p.Mensagens().Aviso(s("Você não pode alterar esse veículo."), kAviso);
    return false;
}

bool TCadVec::Salva(TLinhaCadVec& linha, int* iColunaFoco)
{
    IMensagens& msg = m_p.Mensagens();
    bDesistiu = false;
    if (!PodeAlterar(linha))
        return false;
    linha.sVec = linha.sVec.trimmed().toUpper();
    if (linha.sVec.isEmpty()) {
        msg.Aviso(s("O campo veículo deve ser preenchido."), kAviso);
        return false;
    }
    linha.sMontadora = linha.sMontadora.trimmed().toUpper();
    if (linha.sMontadora.isEmpty()) {
        msg.Aviso(s("O campo montadora deve ser preenchido."), kAviso);
        return false;
    }
    linha.sAnoLan = linha.sAnoLan.trimmed();
    if (!linha.sAnoLan.isEmpty()) {
        // The column holds four characters; a longer text is as wrong as a shorter one.
        if (linha.sAnoLan.size() != 4) {
            msg.Aviso(s("Ano de lançamento deve ser preenchido com 4 dígitos."), kAviso);
            if (iColunaFoco)
                *iColunaFoco = 2;
            return false;
        }
        bool ok = false;
        linha.sAnoLan.toInt(&ok);
        if (!ok || linha.sAnoLan.contains(QLatin1Char('+')) || linha.sAnoLan.contains(QLatin1Char('-'))) {
            msg.Aviso(s("Preencha o campo de ano do lançamento apenas com números."), kAviso);
            if (iColunaFoco)
                *iColunaFoco = 2;
            return false;
        }
    }
    try {
        QSqlDatabase db = m_p.DBAUTO();
        if (!bApagandoVec
            && ConsultaVeiculos::Conta(db, s("SELECT COUNT(*) FROM TAB_CAD_VEC WHERE UPPER(CM_VEC) = CAST(? AS VARCHAR(1000)) AND CM_COD_VEC <> ?"),
                     {linha.sVec, linha.iCodVec})
                > 0) {
            msg.Aviso(s("Esse veículo já foi cadastrado. Não é permitido cadastrar veículos repetidos."), kAviso);
            return false;
        }
        if (linha.Nova()) {
            QString erro;
            const int chave = m_p.PostaIncrementa(
                s("TAB_CAD_VEC"), s("CM_COD_VEC"),
                [&](int k, QString& e, bool& duplicada) {
                    // The reserved row alone gives 0: real rows start at 1.
                    const int cod = k == 0 ? 1 : k;
                    QSqlQuery q(db);
                    q.prepare(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD, CM_ANO_LAN) VALUES (?, ?, ?, ?)"));
                    q.addBindValue(cod);
                    q.addBindValue(linha.sVec);
                    q.addBindValue(linha.sMontadora);
                    q.addBindValue(linha.sAnoLan.isEmpty() ? QVariant() : QVariant(linha.sAnoLan));
                    if (q.exec()) {
                        linha.iCodVec = cod;
                        return true;
                    }
                    e = TErroBanco::texto(q.lastError());
                    duplicada = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), e);
                    return false;
                },
                &erro);
            if (chave < 0) {
                msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."), kAviso);
                return false;
            }
            return true;
        }
        QSqlQuery atual = Executa(db, kColunas + s(" WHERE CM_COD_VEC = ?"), {linha.iCodVec});
        const bool mudou = !atual.next() || atual.value(1).toString() != linha.sVec || atual.value(2).toString() != linha.sMontadora
            || atual.value(3).toString() != linha.sAnoLan;
        if (!mudou)
            return true;
        if (!bApagandoVec
            && !msg.Pergunta(s("Ao alterar o MODELO e/ou MONTADORA de um veículo, essa mudança também acontecerá no cadastro de "
                               "clientes que utilizam esse veículo.\nDeseja alterar o veículo?"),
                             s("PERGUNTA"))) {
            bDesistiu = true;
            return false;
        }
        Executa(db, s("UPDATE TAB_CAD_VEC SET CM_VEC = ?, CM_MON_TAD = ?, CM_ANO_LAN = ? WHERE CM_COD_VEC = ?"),
                {linha.sVec, linha.sMontadora, linha.sAnoLan.isEmpty() ? QVariant() : QVariant(linha.sAnoLan), linha.iCodVec});
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
}

int TCadVec::usosCliente(int iCodVec)
{
    return ConsultaVeiculos::Conta(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_VEC_COD = ?"), {iCodVec});
}

void TCadVec::apagaLinha(int iCodVec)
{
    QSqlDatabase db = m_p.DBAUTO();
    Executa(db, s("DELETE FROM TAB_VEC_PROD WHERE CM_COD_VEC = ?"), {iCodVec});
    Executa(db, s("DELETE FROM TAB_VEC_SV WHERE CM_COD_VEC = ?"), {iCodVec});
    Executa(db, s("DELETE FROM TAB_CAD_VEC WHERE CM_COD_VEC = ?"), {iCodVec});
}

bool TCadVec::Exclui(const TLinhaCadVec& linha)
{
    IMensagens& msg = m_p.Mensagens();
    if (linha.iCodVec == -1) {
        msg.Aviso(s("Esse veículo não pode ser excluído."), kAviso);
        return false;
    }
    try {
        QSqlDatabase db = m_p.DBAUTO();
        if (usosCliente(linha.iCodVec) > 0) {
            msg.Aviso(s("Esse veículo está sendo usado por um cliente, portanto não pode ser apagado."), kAviso);
            return false;
        }
        if (!msg.Pergunta(s("Deseja apagar esse veículo?"), kPergunta))
            return false;
        const int p = ConsultaVeiculos::Conta(db, s("SELECT COUNT(*) FROM TAB_VEC_PROD WHERE CM_COD_VEC = ?"), {linha.iCodVec});
        const int sv = ConsultaVeiculos::Conta(db, s("SELECT COUNT(*) FROM TAB_VEC_SV WHERE CM_COD_VEC = ?"), {linha.iCodVec});
        if (p > 0 || sv > 0) {
            QString t = s("Este veículo está relacionado com ");
            if (sv == 0)
                t += QString::number(p) + s(" produto(s) do seu estoque.");
            else if (p == 0)
                t += QString::number(sv) + s("  serviços do seu estoque.");
            else
                t += QString::number(p) + s(" produto(s) e com\n") + QString::number(sv) + s("  serviços do seu estoque.");
            t += s("\nao excluir esse veículo essa relação também será excluída.\n\nDeseja excluir esse veículo da lista?");
            if (!msg.Pergunta(t, kPergunta))
                return false;
        }
        TUnitOfWork uow(db);
        apagaLinha(linha.iCodVec);
        uow.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem());
        return false;
    }
}

bool TCadVec::ApagaSelecionados(const QList<TLinhaCadVec>& linhas, int* iApagados)
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("Essa operação irá apagar todos os veículos selecionados na grade desde que não estejam sendo usados por "
                        "nenhum cliente. Ao apagar veículos, a relação de \"veículos X peças\" e \"veículos X serviço\" ao qual "
                        "eles pertencerem, também serão apagadas. Deseja apagar os veículos selecionados?"),
                      kPergunta))
        return false;
    bApagandoVec = true;
    msg.Aguarde(s("Aguarde...."));
    int apagados = 0;
    try {
        // One transaction instead of marking rows and deleting them at the end: a failure leaves
        // every row and link as it was, never a half-deleted list.
        TUnitOfWork uow(m_p.DBAUTO());
        QList<int> codigos;
        for (const TLinhaCadVec& l : linhas)
            codigos << l.iCodVec;
        // Rows an older bulk delete marked and could not delete go now, whatever the filter.
        QSqlQuery marcadas = Executa(m_p.DBAUTO(),
                                     s("SELECT CM_COD_VEC FROM TAB_CAD_VEC WHERE CM_MON_TAD = 'APAGAR2703@' AND CM_COD_VEC > 0"), {});
        while (marcadas.next())
            if (!codigos.contains(marcadas.value(0).toInt()))
                codigos << marcadas.value(0).toInt();
        for (int cod : std::as_const(codigos)) {
            if (cod <= 0 || usosCliente(cod) > 0)
                continue;
            apagaLinha(cod);
            ++apagados;
        }
        uow.Confirma();
    } catch (const TErroBanco& e) {
        apagados = 0;
        msg.FimAguarde();
        bApagandoVec = false;
        msg.Erro(e.Mensagem());
        return false;
    }
    msg.FimAguarde();
    bApagandoVec = false;
    if (iApagados)
        *iApagados = apagados;
    return true;
}
