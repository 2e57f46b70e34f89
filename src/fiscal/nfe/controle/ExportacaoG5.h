#pragma once
// The accounting export for G5 Phoenix (Simples Nacional): the listed documents in the current
// layout ("|"-terminated R1 per document and R2 per item) or the old one (595-character R1),
// Windows-1252, CR LF.
#include <QString>

class IListaCtrNF;

class TExportacaoG5 {
public:
    explicit TExportacaoG5(IListaCtrNF& lista) : m_lista(lista) {}

    void G5Phoenixoptantedosimplesnacional1Click();
    void G5Phoenixantigooptantedosimplesnacional1Click();

    // sTexto brought to iTamanho characters: zeros in front (bZeros) or blanks behind, cut.
    static QString SizeString(const QString& sTexto, bool bZeros, int iTamanho);

private:
    IListaCtrNF& m_lista;
};
