#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// An ordered list kept in chunks of up to chunkSize elements that copies of the list share. A
// copy costs one reference per chunk, and changing, inserting or erasing an element copies only
// the chunk that holds it, so lists of many thousands of values can be copied and compared chunk
// by chunk, and a copy keeps sharing every chunk an edit did not touch. Elements are read through
// const access; a mutable element access copies its chunk first when a copy shares it.
template <class T> class ChunkedList {
public:
    static constexpr size_t chunkSize = 256;

    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;

    // Walks element by element within a chunk; jumps locate the chunk afresh.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const ChunkedList* list, size_t index)
            : m_list(list)
            , m_index(index)
        {
            locate();
        }

        reference operator*() const { return *m_element; }
        pointer operator->() const { return m_element; }
        reference operator[](difference_type offset) const { return (*m_list)[m_index + offset]; }
        const_iterator& operator++()
        {
            ++m_index;
            if (++m_element == m_chunkEnd)
                locate();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        const_iterator& operator+=(difference_type offset)
        {
            m_index += offset;
            locate();
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
        friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
        friend difference_type operator-(const const_iterator& lhs, const const_iterator& rhs)
        {
            return difference_type(lhs.m_index) - difference_type(rhs.m_index);
        }
        friend bool operator==(const const_iterator& lhs, const const_iterator& rhs) { return lhs.m_index == rhs.m_index; }
        friend auto operator<=>(const const_iterator& lhs, const const_iterator& rhs) { return lhs.m_index <=> rhs.m_index; }

        size_t index() const { return m_index; }

    private:
        void locate()
        {
            m_element = m_chunkEnd = nullptr;
            if (!m_list || m_index >= m_list->m_size)
                return;
            const size_t chunk = m_list->chunkOf(m_index);
            const auto& elements = *m_list->m_chunks[chunk];
            m_element = elements.data() + (m_index - m_list->m_starts[chunk]);
            m_chunkEnd = elements.data() + elements.size();
        }

        const ChunkedList* m_list = nullptr;
        size_t m_index = 0;
        const T* m_element = nullptr;
        const T* m_chunkEnd = nullptr;
    };
    using iterator = const_iterator;

    ChunkedList() = default;
    ChunkedList(std::initializer_list<T> values) { append(values.begin(), values.end()); }
    ChunkedList(const std::vector<T>& values) { append(values.begin(), values.end()); }
    template <class Iterator> ChunkedList(Iterator first, Iterator last) { append(first, last); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T& operator[](size_t index) const
    {
        const size_t chunk = chunkOf(index);
        return (*m_chunks[chunk])[index - m_starts[chunk]];
    }
    const T& at(size_t index) const { return (*this)[index]; }
    T& operator[](size_t index)
    {
        const size_t chunk = chunkOf(index);
        return mutableChunk(chunk)[index - m_starts[chunk]];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[m_size - 1]; }

    const_iterator begin() const { return { this, 0 }; }
    const_iterator end() const { return { this, m_size }; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void push_back(T value)
    {
        if (m_chunks.empty() || m_chunks.back()->size() == chunkSize)
            insertChunk(m_chunks.size(), std::make_shared<Chunk>());
        mutableChunk(m_chunks.size() - 1).push_back(std::move(value));
        ++m_size;
    }
    template <class... Args> void emplace_back(Args&&... args) { push_back(T(std::forward<Args>(args)...)); }
    void pop_back() { erase(end() - 1); }

    // Inserting changes only the chunk at the position; a full chunk is split in two.
    const_iterator insert(const_iterator position, T value)
    {
        const size_t at = position.index();
        if (at == m_size) {
            push_back(std::move(value));
            return { this, at };
        }
        size_t chunk = chunkOf(at);
        if (m_chunks[chunk]->size() == chunkSize) {
            splitChunk(chunk);
            if (at >= m_starts[chunk + 1])
                ++chunk;
        }
        Chunk& elements = mutableChunk(chunk);
        elements.insert(elements.begin() + long(at - m_starts[chunk]), std::move(value));
        ++m_size;
        shiftStarts(chunk + 1, 1);
        return { this, at };
    }
    const_iterator erase(const_iterator position) { return erase(position, position + 1); }
    // Erasing changes only the chunks that held the erased elements (and, when one becomes
    // small, the neighbour it joins); the chunks before and after stay shared.
    const_iterator erase(const_iterator first, const_iterator last)
    {
        const size_t from = first.index();
        size_t count = last.index() - from;
        while (count > 0) {
            const size_t chunk = chunkOf(from);
            const size_t offset = from - m_starts[chunk];
            const size_t taken = std::min(count, m_chunks[chunk]->size() - offset);
            if (taken == m_chunks[chunk]->size()) {
                m_chunks.erase(m_chunks.begin() + long(chunk));
                m_starts.erase(m_starts.begin() + long(chunk));
            } else {
                Chunk& elements = mutableChunk(chunk);
                elements.erase(elements.begin() + long(offset), elements.begin() + long(offset + taken));
            }
            m_size -= taken;
            count -= taken;
            restartsFrom(chunk);
        }
        if (m_size > 0 && last.index() > from) {
            const size_t chunk = chunkOf(std::min(from, m_size - 1));
            joinIfSmall(chunk);
            if (chunk > 0 && chunk - 1 < m_chunks.size())
                joinIfSmall(chunk - 1);
        }
        return { this, from };
    }
    void clear()
    {
        m_chunks.clear();
        m_starts.clear();
        m_size = 0;
    }
    void resize(size_t size)
    {
        while (m_size < size)
            push_back(T());
        if (size < m_size)
            erase(begin() + long(size), end());
    }
    void reserve(size_t) { }
    void shrink_to_fit() { }

    // True when both lists hold the same chunk at that position: its elements are the same.
    bool sharesChunk(const ChunkedList& other, size_t chunk) const
    {
        return chunk < m_chunks.size() && chunk < other.m_chunks.size()
            && m_chunks[chunk] == other.m_chunks[chunk];
    }
    // The chunks in order: where each starts and how many elements it holds. Two lists that
    // hold the same chunk (sameChunk) hold the same elements there, wherever it starts.
    size_t chunkCount() const { return m_chunks.size(); }
    size_t chunkStart(size_t chunk) const { return m_starts[chunk]; }
    size_t chunkLength(size_t chunk) const { return m_chunks[chunk]->size(); }
    bool sameChunk(size_t chunk, const ChunkedList& other, size_t otherChunk) const
    {
        return m_chunks[chunk] == other.m_chunks[otherChunk];
    }
    // The chunk's address: the same for every list that holds it, while one does.
    const void* chunkIdentity(size_t chunk) const { return m_chunks[chunk].get(); }
    // The chunk that holds the element at the index.
    size_t chunkOf(size_t index) const
    {
        // Chunks hold at most chunkSize elements, so the chunk is never before this guess, and
        // while the chunks before it are full it is the guess itself.
        const size_t guess = std::min(index / chunkSize, m_chunks.size() - 1);
        if (index - m_starts[guess] < m_chunks[guess]->size())
            return guess;
        return size_t(std::upper_bound(m_starts.begin() + long(guess), m_starts.end(), index)
                   - m_starts.begin())
            - 1;
    }

    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const ChunkedList& lhs, const ChunkedList& rhs)
    {
        return lhs.m_size == rhs.m_size && std::equal(lhs.begin(), lhs.end(), rhs.begin());
    }
    friend bool operator==(const ChunkedList& lhs, const std::vector<T>& rhs)
    {
        return lhs.m_size == rhs.size() && std::equal(lhs.begin(), lhs.end(), rhs.begin());
    }

private:
    using Chunk = std::vector<T>;

    template <class Iterator> void append(Iterator first, Iterator last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }

    Chunk& mutableChunk(size_t chunk)
    {
        auto& shared = m_chunks[chunk];
        if (shared.use_count() > 1) {
            auto copy = std::make_shared<Chunk>();
            copy->reserve(chunkSize);
            copy->assign(shared->begin(), shared->end());
            shared = std::move(copy);
        }
        return *shared;
    }

    void insertChunk(size_t chunk, std::shared_ptr<Chunk> elements)
    {
        elements->reserve(chunkSize);
        const size_t start = chunk < m_starts.size() ? m_starts[chunk] : m_size;
        m_chunks.insert(m_chunks.begin() + long(chunk), std::move(elements));
        m_starts.insert(m_starts.begin() + long(chunk), start);
    }

    // Moves the second half of the chunk into a new chunk after it.
    void splitChunk(size_t chunk)
    {
        const Chunk& whole = *m_chunks[chunk];
        const size_t half = whole.size() / 2;
        auto second = std::make_shared<Chunk>(whole.begin() + long(half), whole.end());
        Chunk& first = mutableChunk(chunk);
        first.resize(half);
        insertChunk(chunk + 1, std::move(second));
        m_starts[chunk + 1] = m_starts[chunk] + half;
    }

    // A chunk under a quarter full joins a neighbour it fits into, so that erasing keeps the
    // chunks few.
    void joinIfSmall(size_t chunk)
    {
        if (m_chunks[chunk]->size() >= chunkSize / 4)
            return;
        size_t into = chunk;
        if (chunk > 0 && m_chunks[chunk - 1]->size() + m_chunks[chunk]->size() <= chunkSize)
            into = chunk - 1;
        else if (chunk + 1 < m_chunks.size()
            && m_chunks[chunk + 1]->size() + m_chunks[chunk]->size() <= chunkSize)
            into = chunk + 1;
        if (into == chunk)
            return;
        const size_t first = std::min(into, chunk);
        const Chunk& second = *m_chunks[first + 1];
        Chunk& joined = mutableChunk(first);
        joined.insert(joined.end(), second.begin(), second.end());
        m_chunks.erase(m_chunks.begin() + long(first + 1));
        m_starts.erase(m_starts.begin() + long(first + 1));
    }

    void shiftStarts(size_t fromChunk, long by)
    {
        for (size_t chunk = fromChunk; chunk < m_starts.size(); ++chunk)
            m_starts[chunk] = size_t(long(m_starts[chunk]) + by);
    }
    void restartsFrom(size_t fromChunk)
    {
        for (size_t chunk = std::max<size_t>(fromChunk, 1); chunk < m_starts.size(); ++chunk)
            m_starts[chunk] = m_starts[chunk - 1] + m_chunks[chunk - 1]->size();
        if (!m_starts.empty())
            m_starts[0] = 0;
    }

    std::vector<std::shared_ptr<Chunk>> m_chunks;
    // Where each chunk starts in the list.
    std::vector<size_t> m_starts;
    size_t m_size = 0;
};
