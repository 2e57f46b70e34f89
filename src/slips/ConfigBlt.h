#pragma once
// The slip agreements ("CONFIGURAÇÕES DE BOLETO", TFrmConfigBLT) without the window: a new row's
// defaults (bank "341", remittance 1, 10 protest days, CNAB 240, the default name pattern, interest
// by value, the company as beneficiary), the save's checks in their order (each told with caption
// "Aviso" and the column to focus; a tax number whose digits are wrong is refused, since no slip
// could be issued with it), the default row, the deletion (refused while an issued slip uses the
// row), the file-name help and preview, and the test slip with its remittance.
#include "slips/Boletos.h"

#include <QString>

#include <functional>

class TDMPrincipal;
class TDUDuRozide;

class TConfigBLT {
public:
    explicit TConfigBLT(TDMPrincipal& principal) : m_p(principal) {}

    // The screen code of the window: every opener asks for it.
    static constexpr int kTela = 562;
    // The right asked at an opener (TemAutorizacao), false after its refusal.
    static bool PodeAbrir(TDMPrincipal& principal);

    // The columns the window edits, in the order of the save's checks.
    static const QStringList& Colunas();

    Boletos::TLinha Novo();
    // The checks, then the row inserted (its key from GEN_COD_CFG_BLT) or updated, its columns
    // without punctuation where they are kept so, and the after-save notice. The key; -1 after a
    // refusal, with the column to focus in sCampo.
    int Salva(Boletos::TLinha& linha, QString& sCampo);
    // "Deseja apagar essa configuração de boleto?"; refused while TAB_BLT_EMI uses the row.
    bool Apaga(int iCodCfg);
    // Its two questions, then the one row marked "S" (all others "N") in one unit of work.
    bool DefinePadrao(int iCodCfg);
    // "Nome do arquivo: " and the name the stored remittance number makes today.
    QString ComoFicara(const Boletos::TLinha& linha);
    QString Ajuda();

    // The test slip of the row ("Gerar um boleto de Teste"): one title due a month from today,
    // 10,00, the payer "TESTE DE REMESSA". False after "Falha ao gerar boleto. Verifique as
    // configurações e tente novamente." (the reason after it).
    bool BoletoTeste(const Boletos::TLinha& linha, TDUDuRozide& boleto);
    // The test remittance of that component at the path, carrying the stored number: refused for
    // an unregistered row; "Arquivo de remessa gerado com sucesso." or the failure told.
    bool RemessaTeste(const Boletos::TLinha& linha, TDUDuRozide& boleto, const QString& sCaminho);
    // Caixa's acceptance set ("Massa de teste para CAIXA ECONÔMICA") of the row as shown: 20 titles
    // to be written off, our-numbers 1 to 20, the first 10,00 due today, title k worth r + k × 1,12
    // (r drawn by sorteio, 0 to 98) due a month after the day after the one before. True when the
    // typed lines' free-field last digit shows every digit and the general digit every one of 1
    // to 9; otherwise told ("Tente novamente": a new press draws new values).
    bool MassaTesteCaixa(const Boletos::TLinha& linha, TDUDuRozide& boleto, const std::function<int()>& sorteio);
    // The name the test remittance proposes: the pattern with the next number.
    QString NomeRemessaTeste(const Boletos::TLinha& linha);

private:
    Boletos::TSacadoBoleto sacadoTeste();
    bool recusa(const QString& sTexto, const char* sColuna, QString& sCampo);
    TDMPrincipal& m_p;
};
